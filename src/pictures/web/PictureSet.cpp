/*
 * Only puts file names together as text; no picture is loaded here.
 */
#include "PictureSet.h"

#include "PictureNames.h"

namespace quorvane {

std::string PictureSet::Source(Picture picture) { return PictureFileName(picture, 1); }

std::string PictureSet::SourceSet(Picture picture) { return PictureFileName(picture, 2) + " 2x"; }

std::string PictureSet::Icon() { return "icon.png"; }

}  // namespace quorvane
