#include "Form1.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Form1Definition.h"
#include "SecondCopy.h"
#include "Twips.h"
#include "WideText.h"
#include "WindowStyle.h"
#include "frmAbout.h"

namespace quorvane {

Form1::Form1(EventLoop& loop, std::unique_ptr<UniformSource> source,
             std::unique_ptr<PictureSet> pictures)
    : loop_(loop),
      logic_(*this, std::move(source)),
      pictures_(std::move(pictures)),
      Timer1_(kTimer1Id, static_cast<UINT>(Form1Definition::kTimer1IntervalMs)) {
    using D = Form1Definition;
    menuTexts_ = {Wide(D::kMenu.caption), Wide(D::kHajime.caption), Wide(D::kVar.caption)};
    HMENU bar = CreateMenu();
    popup_ = CreatePopupMenu();
    AppendMenuW(popup_, MF_STRING, kHajimeId, menuTexts_[1].c_str());
    AppendMenuW(popup_, MF_STRING, kVarId, menuTexts_[2].c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup_), menuTexts_[0].c_str());

    const WindowStyle& style = WindowStyle::kFixedSingle;
    Window::Create(
        {.name = L"QuorvaneForm1", .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
        style.exStyle, Wide(D::kCaption).c_str(), style.style, Window::PixelRect(D::kClient, 96),
        nullptr, bar);
    if (!hwnd()) {
        DestroyMenu(bar);
        return;
    }
    bar_ = bar;
    dpi_ = static_cast<int>(GetDpiForWindow(hwnd()));
    ApplyMenuFont(dpi_);
    if (!pictures_) pictures_ = std::make_unique<PictureSet>(dpi_);
    if (pictures_->dpi() != dpi_)
        pictures_ = std::make_unique<PictureSet>(dpi_, pictures_->makers());
    icons_.Apply(hwnd(), dpi_);

    for (int k = 1; k <= Board::kCells; ++k) {
        PictureCell& cell = cellAt(k);
        cell.Create(hwnd(), k,
                    {.click = [this, k] { logic_.Image_Click(k); },
                     .key = [this](GridKey key, bool repeat) { CellKey(key, repeat); },
                     .mouseDown =
                         [this] {
                             logic_.cursor().MousePressed();
                             FollowCursor(false);
                         },
                     .focused = [this, k] { CellFocused(k); },
                     .blurred = [this] { logic_.cursor().FocusOut(); }});
        // A later cell lies on top in the 2-pixel overlaps: above every earlier one.
        SetWindowPos(cell.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The board is one stop for Tab: only the keyboard's cell carries WS_TABSTOP.
    SetWindowLongPtrW(cellAt(tabStop_).hwnd(), GWL_STYLE,
                      GetWindowLongPtrW(cellAt(tabStop_).hwnd(), GWL_STYLE) | WS_TABSTOP);
    Timer1_.Attach(hwnd());
    news_ = new AccessibleAlert(hwnd());
    loop_.Opened(hwnd(), true);

    logic_.Form_Load();
    Layout(dpi_, nullptr);
    MoveOffOtherCopies();
}

Form1::~Form1() {
    Destroy();
    if (news_) news_->Release();
}

void Form1::Show(int showCommand) {
    ShowWindow(hwnd(), showCommand);
    SetForegroundWindow(hwnd());
}

frmAbout* Form1::about() const { return about_ && about_->IsOpen() ? about_.get() : nullptr; }

bool Form1::AboutOpen() const { return about() != nullptr; }

bool Form1::AboutMinimized() const { return IsIconic(about_->hwnd()); }

void Form1::OpenAbout() {
    // A closed About window is gone for good; a new one is made.
    about_ = std::make_unique<frmAbout>(loop_);
    about_->Show();
}

void Form1::RestoreAbout() { ShowWindow(about_->hwnd(), SW_RESTORE); }

void Form1::BringAboutForward() { about_->Show(); }

void Form1::LeaveAboutAlone() { about_->LeftAlone(); }

void Form1::SetCellPicture(int k, Picture picture) {
    // A picture that cannot be made leaves the cell empty; the game goes on.
    cellAt(k).SetPicture(pictures_->bitmap(picture));
}

void Form1::SetCellEnabled(int k, bool enabled) { cellAt(k).SetEnabled(enabled); }

void Form1::SetCellName(int k, const std::string& name) {
    cellAt(k).SetName(WideText::FromUtf8(name).value_or(std::wstring()));
}

void Form1::SetBoardStatus(const std::string& status) { boardStatus_ = status; }

void Form1::Announce(const std::string& text) {
    const std::wstring news = WideText::FromUtf8(text).value_or(std::wstring());
    // Screen readers read out the focused object's new name, and the focused cell's name
    // changed just now when it was the cell revealed; any other news is an alert.
    HWND focus = GetFocus();
    for (const PictureCell& cell : cells_)
        if (cell.hwnd() == focus && cell.name() == news) return;
    if (news_) news_->Raise(news);
}

void Form1::SetTimer1Enabled(bool enabled) {
    Timer1_.SetEnabled(enabled);
    if (enabled) DecodeGameOverAhead();
}

void Form1::DecodeGameOverAhead() {
    // The skull is up and the game-over picture is due at the tick: the decoder it needs is
    // loaded and run meanwhile, off this thread, and never by a player who does not lose.
    const Picture out = OutTilePicture(1);
    if (!pictures_->decoded(out)) pictures_->DecodeAhead(PictureSet::DecodedWith(out));
}

void Form1::Layout(int dpi, const RECT* suggested) {
    using D = Form1Definition;
    if (dpi != dpi_) {
        dpi_ = dpi;
        auto sharper = std::make_unique<PictureSet>(dpi, pictures_->makers());
        // The cells take the new bitmaps before the old ones go.
        for (int k = 1; k <= Board::kCells; ++k)
            cellAt(k).SetPicture(sharper->bitmap(logic_.board().face(k).picture()));
        pictures_ = std::move(sharper);
        // What the old set was decoding ahead went with it.
        if (logic_.board().timerArmed()) DecodeGameOverAhead();
        ApplyMenuFont(dpi);
    }
    icons_.Apply(hwnd(), dpi);
    // Every picture is edge x edge; a cell whose picture could not be made keeps that size.
    const int edge = pictures_->edge();
    for (int k = 1; k <= Board::kCells; ++k) {
        const RECT r = Window::PixelRect(D::Cell(k).place, dpi);
        cellAt(k).SetDpi(dpi);
        SetWindowPos(cellAt(k).hwnd(), nullptr, r.left, r.top, edge, edge,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    WindowStyle::kFixedSingle.Place(hwnd(), Window::PixelRect(D::kClient, dpi), dpi, suggested);
}

void Form1::MoveOffOtherCopies() {
    // The frames of the other copies' main windows that the player sees.
    std::vector<RECT> others;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            wchar_t name[32] = {};
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            RECT frame{};
            if (process != GetCurrentProcessId() && IsWindowVisible(window) &&
                GetClassNameW(window, name, 32) && std::wstring(name) == L"QuorvaneForm1" &&
                GetWindowRect(window, &frame))
                reinterpret_cast<std::vector<RECT>*>(list)->push_back(frame);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&others));
    if (others.empty()) return;
    const auto box = [](const RECT& r) {
        return PixelBox{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    RECT mine{};
    GetWindowRect(hwnd(), &mine);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const int step = GetSystemMetricsForDpi(SM_CYCAPTION, static_cast<UINT>(dpi_));
    // A third copy steps past the second as the second did past the first.
    PixelBox placed = box(mine);
    for (std::size_t pass = 0; pass <= others.size(); ++pass) {
        const PixelBox before = placed;
        for (const RECT& other : others)
            placed = OffsetFromOtherCopy(placed, box(other), step, box(monitor.rcWork));
        if (placed == before) break;
    }
    if (placed.left != mine.left || placed.top != mine.top)
        SetWindowPos(hwnd(), nullptr, placed.left, placed.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::ApplyMenuFont(int dpi) {
    std::wstring captions;
    for (const std::wstring& text : menuTexts_) captions += text;
    auto font = std::make_unique<DialogFont>(dpi, captions, DialogFont::Base::kMenu);
    // The system's own drawing, themes and all, wherever its font will do.
    const bool ownDrawing = font->replaced();
    const std::array<std::pair<HMENU, UINT>, 3> items{{{bar_, 0}, {popup_, 0}, {popup_, 1}}};
    for (std::size_t k = 0; k < items.size(); ++k) {
        // The texts stay, for GetMenuString and screen readers; setting an item again has the
        // system measure it again, at the new density too.
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_DATA;
        info.fType = ownDrawing ? MFT_OWNERDRAW : MFT_STRING;
        info.dwItemData = k;
        info.dwTypeData = const_cast<wchar_t*>(menuTexts_[k].c_str());
        SetMenuItemInfoW(items[k].first, items[k].second, TRUE, &info);
    }
    menuFont_ = ownDrawing ? std::move(font) : nullptr;
    DrawMenuBar(hwnd());
}

void Form1::MeasureMenuItem(MEASUREITEMSTRUCT& item) const {
    HDC dc = GetDC(hwnd());
    HGDIOBJ before = SelectObject(dc, menuFont_->handle());
    RECT text{};
    DrawTextW(dc, menuTexts_[item.itemData].c_str(), -1, &text,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(hwnd(), dc);
    // About a character's room either side, as the system leaves; in the drop-down the check
    // mark's column comes first.
    const int pad = metrics.tmAveCharWidth;
    const UINT dpi = static_cast<UINT>(dpi_);
    if (item.itemData == 0) {
        item.itemWidth = static_cast<UINT>(text.right + 2 * pad);
        // The bar keeps its single line's height, which the window's frame counts on.
        item.itemHeight = static_cast<UINT>(GetSystemMetricsForDpi(SM_CYMENU, dpi) - 1);
    } else {
        item.itemWidth =
            static_cast<UINT>(GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + text.right + 2 * pad);
        item.itemHeight =
            static_cast<UINT>(std::max(static_cast<int>(metrics.tmHeight) + MulDiv(4, dpi_, 96),
                                       GetSystemMetricsForDpi(SM_CYMENU, dpi)));
    }
}

void Form1::DrawMenuItem(const DRAWITEMSTRUCT& item) const {
    const bool onBar = item.itemData == 0;
    const bool lit = (item.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
    BOOL flat = FALSE;
    SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0);
    int back = onBar && flat ? COLOR_MENUBAR : COLOR_MENU, fore = COLOR_MENUTEXT;
    // Classic bars raise or sink the item; flat ones and every drop-down fill it.
    if (lit && (flat || !onBar)) {
        back = flat ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT;
        fore = COLOR_HIGHLIGHTTEXT;
    }
    if (item.itemState & (ODS_GRAYED | ODS_DISABLED)) fore = COLOR_GRAYTEXT;
    RECT box = item.rcItem;
    FillRect(item.hDC, &box, GetSysColorBrush(back));
    if (lit && onBar && !flat)
        DrawEdge(item.hDC, &box, item.itemState & ODS_SELECTED ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                 BF_RECT);
    HGDIOBJ before = SelectObject(item.hDC, menuFont_->handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(item.hDC, &metrics);
    const int pad = metrics.tmAveCharWidth;
    if (onBar) {
        InflateRect(&box, -pad, 0);
    } else {
        box.left += GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi_)) + pad;
        box.right -= pad;
    }
    const int mode = SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF color = SetTextColor(item.hDC, GetSysColor(fore));
    DrawTextW(item.hDC, menuTexts_[item.itemData].c_str(), -1, &box,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (onBar ? DT_CENTER : DT_LEFT));
    SetTextColor(item.hDC, color);
    SetBkMode(item.hDC, mode);
    SelectObject(item.hDC, before);
}

void Form1::CellKey(GridKey key, bool repeat) {
    GridCursor& cursor = logic_.cursor();
    if (cursor.Key(key, repeat)) logic_.Image_Click(cursor.current() + 1);
    FollowCursor(true);
}

void Form1::CellFocused(int k) {
    // A click never moves the focus, so unless the window's activation gave it back, the
    // keyboard brought it here: Tab, which the dialog keys move without WM_NEXTDLGCTL, or an
    // arrow.
    GridCursor& cursor = logic_.cursor();
    cursor.MoveTo(k - 1);
    cursor.FocusIn(!restoringFocus_);
    FollowCursor(false);
}

void Form1::FollowCursor(bool takeFocus) {
    const GridCursor& cursor = logic_.cursor();
    const int k = cursor.current() + 1;
    if (k != tabStop_) {
        HWND before = cellAt(tabStop_).hwnd(), after = cellAt(k).hwnd();
        SetWindowLongPtrW(before, GWL_STYLE, GetWindowLongPtrW(before, GWL_STYLE) & ~WS_TABSTOP);
        SetWindowLongPtrW(after, GWL_STYLE, GetWindowLongPtrW(after, GWL_STYLE) | WS_TABSTOP);
        tabStop_ = k;
    }
    // A cell draws its cue only while it has the focus.
    for (PictureCell& cell : cells_) cell.ShowFocusCue(cursor.keyboardUsed());
    if (takeFocus && GetFocus() != cellAt(k).hwnd()) SetFocus(cellAt(k).hwnd());
}

LRESULT Form1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Only the menu's own commands; Enter and Escape send IDOK and IDCANCEL here.
            if (HIWORD(wParam) == 0 && lParam == 0) {
                if (LOWORD(wParam) == kHajimeId) logic_.hajime_Click();
                if (LOWORD(wParam) == kVarId) logic_.var_Click();
            }
            return 0;
        case WM_TIMER:
            if (wParam == kTimer1Id) logic_.Timer1_Timer();
            return 0;
        case WM_NEXTDLGCTL:
            // Tab: the board is the window's only stop.
            logic_.cursor().FocusIn(true);
            FollowCursor(true);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            logic_.cursor().MousePressed();
            FollowCursor(false);
            break;
        case WM_CLOSE:
            logic_.Form_Unload();
            break;
        case WM_ACTIVATE:
            // Coming back to the window returns the focus to the board if it was there.
            if (LOWORD(wParam) == WA_INACTIVE) {
                cellHadFocus_ = GetFocus() && IsChild(hwnd(), GetFocus());
            } else if (cellHadFocus_ && !HIWORD(wParam)) {
                restoringFocus_ = true;
                SetFocus(cellAt(logic_.cursor().current() + 1).hwnd());
                restoringFocus_ = false;
                return 0;
            }
            break;
        case WM_MEASUREITEM: {
            auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item.CtlType == ODT_MENU && menuFont_ && item.itemData < menuTexts_.size()) {
                MeasureMenuItem(item);
                return TRUE;
            }
            break;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlType == ODT_MENU && menuFont_ && item.itemData < menuTexts_.size()) {
                DrawMenuItem(item);
                return TRUE;
            }
            break;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            Layout(HIWORD(wParam), suggested);
            return 0;
        }
        case WM_GETOBJECT:
            if (static_cast<LONG>(static_cast<DWORD>(lParam)) == AccessibleAlert::kObjectId &&
                news_) {
                if (const LRESULT answer = news_->Answer(wParam)) return answer;
            }
            break;
        case WM_DESTROY:
            Timer1_.SetEnabled(false);
            if (news_) news_->Disconnect();
            loop_.Closed(hwnd());
            break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace quorvane
