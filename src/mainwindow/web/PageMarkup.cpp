// Writes the body of the page: the main window as its HTML, showing what it shows when loaded,
// so the title board is on the screen before the module has loaded. The module then takes
// over the same elements. Built for node and run while the site is built:
//   page_markup        the body
//   page_markup css    the places of the board and its cells, for the page's style sheet (a
//                      host may refuse style attributes)
//   page_markup head   what the page's head fetches early: the picture a new game shows

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Board.h"
#include "CellFace.h"
#include "Form1Definition.h"
#include "Form1Frontend.h"
#include "Form1Logic.h"
#include "PictureSet.h"
#include "SiteTexts.h"
#include "Twips.h"

namespace {

using quorvane::Board;
using quorvane::Form1Definition;

// Only the captions go in as text; none holds markup, but a later one might.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Px(int twips) { return std::to_string(quorvane::TwipsToPixels(twips)) + "px"; }

// What the main window's shared behaviour shows on load, kept for the markup.
class LoadedCells : public quorvane::Form1Frontend {
public:
    struct Cell {
        quorvane::Picture picture{};
        bool enabled = true;
        std::string name;
    };
    std::array<Cell, Board::kCells> cells;

    void SetCellPicture(int k, quorvane::Picture picture) override { at(k).picture = picture; }
    void SetCellEnabled(int k, bool enabled) override { at(k).enabled = enabled; }
    void SetCellName(int k, const std::string& name) override { at(k).name = name; }
    void SetBoardStatus(const std::string&) override {}
    void Announce(const std::string&) override {}
    void SetTimer1Enabled(bool) override {}
    bool AboutOpen() const override { return false; }
    bool AboutMinimized() const override { return false; }
    void OpenAbout() override {}
    void RestoreAbout() override {}
    void BringAboutForward() override {}

private:
    Cell& at(int k) { return cells[static_cast<std::size_t>(k - 1)]; }
};

std::string Geometry() {
    using D = Form1Definition;
    std::string css =
        "#client { width: " + Px(D::kClient.width) + "; height: " + Px(D::kClient.height) + "; }\n";
    for (int k = 1; k <= Board::kCells; ++k) {
        const auto cell = D::Cell(k);
        css += "#" + std::string(cell.name) + " { left: " + Px(cell.place.left) +
               "; top: " + Px(cell.place.top) + "; }\n";
    }
    return css;
}

}  // namespace

int main(int argc, char** argv) {
    using D = Form1Definition;
    using T = quorvane::SiteTexts;
    if (argc > 1 && std::strcmp(argv[1], "css") == 0) {
        std::fputs(Geometry().c_str(), stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "head") == 0) {
        // Else it waits behind the holders' pictures, which start with the module.
        const quorvane::Picture fresh = quorvane::CellFace::Hidden().picture();
        std::printf("<link rel=\"preload\" as=\"image\" href=\"%s\" imagesrcset=\"%s 1x, %s\">\n",
                    quorvane::PictureSet::Source(fresh).c_str(),
                    quorvane::PictureSet::Source(fresh).c_str(),
                    quorvane::PictureSet::SourceSet(fresh).c_str());
        return 0;
    }
    LoadedCells loaded;
    quorvane::Form1Logic logic(loaded);
    logic.Form_Load();

    std::string page;
    page += "<div id=\"" + std::string(D::kName) + "\" class=\"form\">\n";
    page += "<div id=\"menubar\" role=\"menubar\">";
    page += "<div id=\"" + std::string(D::kMenu.name) +
            "\" role=\"menuitem\" aria-haspopup=\"menu\" aria-expanded=\"false\" tabindex=\"0\"" +
            " aria-disabled=\"true\" aria-busy=\"true\">" + Escaped(D::kMenu.caption) + "</div>";
    page += "<div id=\"" + std::string(D::kMenu.name) + "-popup\" role=\"menu\" aria-label=\"" +
            Escaped(D::kMenu.caption) + "\" hidden>";
    for (const auto* item : {&D::kHajime, &D::kVar})
        page += "<div id=\"" + std::string(item->name) + "\" role=\"menuitem\" tabindex=\"-1\">" +
                Escaped(item->caption) + "</div>";
    page += "</div>";
    // Beside the menu's title, its state while the module loads, and the news of a newer
    // version; for the eye only, as the title itself tells assistive technology it is busy.
    page += "<span id=\"cues\" aria-hidden=\"true\"><span id=\"loading\">" + Escaped(T::kLoading) +
            "</span><span id=\"update\" hidden>" + Escaped(T::kUpdateReady) + "</span></span>";
    page += "</div>\n";
    // Why the game cannot start, shown in place of the board.
    page += "<div id=\"startfail\" role=\"alert\" hidden>";
    for (const auto& [reason, text] :
         {std::pair{"file", T::kFromFile}, std::pair{"nowasm", T::kNoWebAssembly},
          std::pair{"failed", T::kLoadFailed}})
        page += "<p data-reason=\"" + std::string(reason) + "\" hidden>" + Escaped(text) + "</p>";
    page += "</div>\n";

    page += "<div id=\"client\" role=\"group\" aria-label=\"" + Escaped(D::kBoardName) + "\">\n";
    // In cell order, so a later cell lies on top in the 2-pixel overlaps.
    for (int k = 1; k <= Board::kCells; ++k) {
        const auto cell = D::Cell(k);
        const LoadedCells::Cell& shown = loaded.cells[static_cast<std::size_t>(k - 1)];
        const quorvane::Picture picture = shown.picture;
        page += "<img id=\"" + std::string(cell.name) + "\" class=\"cell\" role=\"button\"" +
                " tabindex=\"" + (k == 1 ? "0" : "-1") + "\" aria-disabled=\"" +
                (shown.enabled ? "false" : "true") + "\"" + " aria-label=\"" + Escaped(shown.name) +
                "\" draggable=\"false\" fetchpriority=\"high\" src=\"" +
                quorvane::PictureSet::Source(picture) + "\" srcset=\"" +
                quorvane::PictureSet::SourceSet(picture) + "\">\n";
    }
    page += "</div>\n</div>\n";
    std::fputs(page.c_str(), stdout);
    return 0;
}
