#include "Form1.h"

#include <utility>

#include "Form1Definition.h"
#include "GridCursor.h"
#include "Keys.h"
#include "PictureSet.h"
#include "Twips.h"
#include "frmAbout.h"
#include "frmAboutDefinition.h"

namespace quorvane {
namespace {

std::string CellId(int k) { return Form1Definition::Cell(k).name; }

constexpr const char* kClient = "client";
constexpr const char* kNews = "news";

}  // namespace

Form1::Form1(std::unique_ptr<UniformSource> source)
    : logic_(*this, std::move(source)),
      Timer1_(Form1Definition::kTimer1IntervalMs, [this] { logic_.Timer1_Timer(); }) {
    using D = Form1Definition;
    menu_ = std::make_unique<MenuBar>(
        "menubar", D::kMenu.name, std::string(D::kMenu.name) + "-popup",
        std::vector<MenuBar::Item>{{D::kHajime.name, [this] { logic_.hajime_Click(); }},
                                   {D::kVar.name, [this] { logic_.var_Click(); }}});

    // The hidden holders: each picture decoded once, ahead of the click that shows it.
    for (Picture picture : kAllPictures) {
        const std::string id = PictureName(picture);
        dom::Create("img", id, "holders");
        dom::SetAttribute(id, "alt", "");
        dom::SetAttribute(id, "srcset", PictureSet::SourceSet(picture));
        dom::SetAttribute(id, "src", PictureSet::Source(picture));
    }
    PictureSet::DrawSharp();

    // The board is one widget to a screen reader, a grid of three rows, so that its arrows
    // and Space reach the cells rather than the reader's own reading of the page.
    dom::SetAttribute(kClient, "role", "grid");
    for (int row = 1; row <= Board::kCells / D::kColumns; ++row) {
        const std::string id = std::string(kClient) + "-row" + std::to_string(row);
        dom::Create("div", id, kClient);
        dom::SetAttribute(id, "role", "row");
    }
    // The frame lies inside the overlaps, as on the desktop.
    for (int k = 1; k <= Board::kCells; ++k) {
        const std::string id = CellId(k);
        dom::Append(id, std::string(kClient) + "-row" + std::to_string((k - 1) / D::kColumns + 1));
        dom::SetAttribute(id, "role", "gridcell");
        dom::SetStyle(id, "outline-offset",
                      "-" + std::to_string(GridCursor::kFrameInset + 1) + "px");
        listeners_.Listen(id, "click", [this, k] { logic_.Image_Click(k); });
        listeners_.Listen(id, "focus", [this, k] {
            logic_.cursor().MoveTo(k - 1);
            logic_.cursor().FocusIn(tabbing_);
            tabbing_ = false;
            ShowCursor();
        });
        listeners_.Listen(id, "blur", [this] {
            logic_.cursor().FocusOut();
            ShowCursor();
        });
    }
    // A click must not move the focus onto the board, nor show its frame.
    listeners_.Listen(kClient, "mousedown", [] { dom::PreventDefault(); });
    listeners_.Listen("", "pointerdown", [this] {
        logic_.cursor().MousePressed();
        ShowCursor();
    });
    listeners_.Listen("", "keydown", [this] {
        if (dom::EventKey() == "Tab") tabbing_ = true;
    });
    listeners_.Listen(kClient, "keydown", [this] { CellKey(); });

    logic_.Form_Load();
    ShowCursor();
    dom::Expose("StartSysInfo", [this] {
        if (about_) about_->StartSysInfo();
    });
}

Form1::~Form1() = default;

void Form1::CellKey() {
    const std::optional<GridKey> gridKey = GridKeyFor(dom::EventKeyDown());
    if (!gridKey) return;
    dom::PreventDefault();
    const bool press = logic_.cursor().Key(*gridKey, dom::EventRepeat());
    ShowCursor();
    dom::Focus(CellId(logic_.cursor().current() + 1));
    if (press) logic_.Image_Click(logic_.cursor().current() + 1);
}

void Form1::ShowCursor() {
    const GridCursor& cursor = logic_.cursor();
    for (int k = 1; k <= Board::kCells; ++k) {
        const bool current = cursor.current() == k - 1;
        dom::SetAttribute(CellId(k), "tabindex", current ? "0" : "-1");
        dom::SetClass(CellId(k), "frame", current && cursor.frameShown());
    }
}

// Giving an image its source again starts its load afresh; the same picture stays as it is.
void Form1::SetCellPicture(int k, Picture picture) {
    std::optional<Picture>& shown = shown_[static_cast<std::size_t>(k - 1)];
    if (shown == picture) return;
    shown = picture;
    dom::SetAttribute(CellId(k), "srcset", PictureSet::SourceSet(picture));
    dom::SetAttribute(CellId(k), "src", PictureSet::Source(picture));
}

// Not greyed: the cell only stops answering, which the logic's guard sees to.
void Form1::SetCellEnabled(int k, bool enabled) {
    dom::SetAttribute(CellId(k), "aria-disabled", enabled ? "false" : "true");
}

void Form1::SetCellName(int k, const std::string& name) {
    dom::SetAttribute(CellId(k), "aria-label", name);
}

void Form1::SetBoardStatus(const std::string& status) {
    if (status.empty())
        dom::RemoveAttribute(kClient, "aria-description");
    else
        dom::SetAttribute(kClient, "aria-description", status);
}

// Each piece of news is a new node of the polite live region, so the same words twice (the
// same cell in the next game) are heard twice.
void Form1::Announce(const std::string& text) {
    if (announcements_ > 0) dom::Remove(std::string(kNews) + "-" + std::to_string(announcements_));
    const std::string id = std::string(kNews) + "-" + std::to_string(++announcements_);
    dom::Create("p", id, kNews);
    dom::SetText(id, text);
}

void Form1::SetTimer1Enabled(bool enabled) {
    if (enabled)
        Timer1_.Start();
    else
        Timer1_.Stop();
}

bool Form1::AboutOpen() const { return about_ != nullptr; }

// A window on the page has no minimized state.
bool Form1::AboutMinimized() const { return false; }

void Form1::RestoreAbout() {}

void Form1::OpenAbout() {
    about_ = std::make_unique<frmAbout>([this] {
        // Destroyed after the handler that closed it has returned.
        dom::Later([closing = std::shared_ptr<frmAbout>(std::move(about_))] {});
    });
    // Where it was designed to be from the main window's client area, unless that covers the
    // menu and the board in a small viewport.
    const dom::Box client = dom::Bounds(kClient), bar = dom::Bounds("menubar");
    const TwipRect main = Form1Definition::kClient, mine = frmAboutDefinition::kClient;
    about_->MoveClientBeside(
        static_cast<int>(client.left) + TwipsToPixels(mine.left - main.left),
        static_cast<int>(client.top) + TwipsToPixels(mine.top - main.top),
        {client.left, bar.top, client.width, client.top + client.height - bar.top});
    BringAboutForward();
}

void Form1::BringAboutForward() { about_->BringForward(); }

}  // namespace quorvane
