// The game's Win32 windows in this process, driven through their messages. tools/test-windows
// runs Wine with its null display driver, so windows, focus and timers are real but nothing
// reaches a screen; the cells are drawn through WM_PRINTCLIENT, the same code as WM_PAINT.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <wincodec.h>
#include <windows.h>

#include <io.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EventLoop.h"
#include "FixedSource.h"
#include "Form1.h"
#include "Form1Definition.h"
#include "Game.h"
#include "PictureSet.h"
#include "Timer.h"
#include "WideText.h"
#include "WindowIcons.h"
#include "WindowStyle.h"
#include "frmAbout.h"
#include "frmAboutDefinition.h"

namespace quorvane {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::wstring Wide(const std::string& utf8) {
    return WideText::FromUtf8(utf8).value_or(std::wstring());
}

std::string TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return WideText::ToUtf8(text);
}

// A window's children that carry a caption: the About window's labels and buttons, not Line1.
std::vector<HWND> CaptionedControls(HWND window) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (!TextOf(child).empty()) controls.push_back(child);
    return controls;
}

// Handles the queue until `done` holds or the time is up.
bool PumpUntil(EventLoop& loop, const std::function<bool()>& done,
               milliseconds limit = milliseconds(10000)) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        loop.DispatchPending();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void Pump(EventLoop& loop, milliseconds span) {
    PumpUntil(
        loop, [] { return false; }, span);
}

// A key pressed on the focused window, through the loop as the player's keys come.
void PressKey(EventLoop& loop, UINT key) {
    HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    loop.DispatchPending();
}

void ClickAt(HWND window, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
}

void Click(const PictureCell& cell) { ClickAt(cell.hwnd(), 10, 10); }

void Menu(Form1& form, UINT id) { SendMessageW(form.hwnd(), WM_COMMAND, id, 0); }

void Tick(Form1& form) { SendMessageW(form.hwnd(), WM_TIMER, Form1::kTimer1Id, 0); }

// The pixels of a bitmap, or of what a window draws, as 32-bit BGRX rows.
using Pixels = std::vector<std::uint32_t>;

Pixels Read(HDC dc, HBITMAP bitmap, int edge) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = edge;
    info.bmiHeader.biHeight = -edge;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Pixels pixels(static_cast<std::size_t>(edge * edge));
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(edge), pixels.data(), &info, DIB_RGB_COLORS);
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

Pixels BitmapPixels(HBITMAP bitmap, int edge) {
    HDC screen = GetDC(nullptr);
    Pixels pixels = Read(screen, bitmap, edge);
    ReleaseDC(nullptr, screen);
    return pixels;
}

Pixels DrawnPixels(HWND window, int edge) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, edge, edge);
    HGDIOBJ before = SelectObject(dc, canvas);
    RECT all{0, 0, edge, edge};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SelectObject(dc, before);
    Pixels pixels = Read(dc, canvas, edge);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// A window's client area lies where it was stored, unless that would put the window past the
// work area's right or bottom edge (Wine's null display is 1024 x 768, small for 144 dpi):
// then it is moved back just so far, but never past the left or top edge.
void ExpectStoredPlace(HWND window, TwipRect stored, int dpi) {
    RECT work, outer;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const LONG left = TwipsToPixels(stored.left, dpi) - (origin.x - outer.left);
    const LONG top = TwipsToPixels(stored.top, dpi) - (origin.y - outer.top);
    EXPECT_EQ(outer.left,
              std::max(std::min(left, work.right - (outer.right - outer.left)), work.left));
    EXPECT_EQ(outer.top,
              std::max(std::min(top, work.bottom - (outer.bottom - outer.top)), work.top));
}

// The game with cell `dead` fatal in every game.
class GameTest : public testing::Test {
protected:
    void Open(int dead = 5) {
        form_ = std::make_unique<Form1>(
            loop_, std::make_unique<FixedSource>(std::vector<float>{FixedSource::DrawFor(dead)}));
        ASSERT_TRUE(form_->IsOpen());
        form_->Show();
        loop_.DispatchPending();
    }
    void TearDown() override {
        form_.reset();
        loop_.DispatchPending();
    }

    EventLoop loop_;
    std::unique_ptr<Form1> form_;
};

// --- Pictures: one bitmap per picture, shared by the cells; not greyed when disabled ------

struct StateCase {
    const char* name;
    std::function<void(Form1&)> reach;  // from the title
    bool enabled;
};

std::ostream& operator<<(std::ostream& out, const StateCase& c) { return out << c.name; }

const StateCase kStateCases[] = {
    {"Title", [](Form1&) {}, false},
    {"Playing", [](Form1& f) { Menu(f, Form1::kHajimeId); }, true},
    {"SomeSafe",
     [](Form1& f) {
         Menu(f, Form1::kHajimeId);
         Click(f.cell(1));
         Click(f.cell(9));
     },
     true},
    {"Dead",
     [](Form1& f) {
         Menu(f, Form1::kHajimeId);
         Click(f.cell(2));
         Click(f.cell(5));
     },
     false},
    {"GameOver",
     [](Form1& f) {
         Menu(f, Form1::kHajimeId);
         Click(f.cell(5));
         Tick(f);
     },
     false},
    {"GameOverTickedAgain",
     [](Form1& f) {
         Menu(f, Form1::kHajimeId);
         Click(f.cell(5));
         Tick(f);
         Tick(f);
     },
     false},
};

class PictureStateTest : public GameTest, public testing::WithParamInterface<StateCase> {};

TEST_P(PictureStateTest, CellsShowTheHoldersOwnBitmaps) {
    Open();
    std::vector<HBITMAP> holders;
    for (Picture p : kAllPictures) holders.push_back(form_->pictures().bitmap(p));
    GetParam().reach(*form_);
    for (int k = 1; k <= Board::kCells; ++k) {
        SCOPED_TRACE(k);
        const Picture shown = form_->board().face(k).picture();
        EXPECT_EQ(form_->cell(k).picture(), form_->pictures().bitmap(shown));
        EXPECT_EQ(form_->cell(k).enabled(), GetParam().enabled);
        RECT r;
        GetClientRect(form_->cell(k).hwnd(), &r);
        EXPECT_EQ(r.right, 50);
        EXPECT_EQ(r.bottom, 50);
    }
    // Nothing was decoded again on the way.
    for (Picture p : kAllPictures)
        EXPECT_EQ(form_->pictures().bitmap(p), holders[PictureIndex(p)]) << PictureName(p);
}

TEST_P(PictureStateTest, CellsDrawTheirPictureWhetherEnabledOrNot) {
    Open();
    GetParam().reach(*form_);
    for (int k = 1; k <= Board::kCells; ++k) {
        SCOPED_TRACE(k);
        const PictureCell& cell = form_->cell(k);
        EXPECT_EQ(DrawnPixels(cell.hwnd(), 50), BitmapPixels(cell.picture(), 50));
    }
}

INSTANTIATE_TEST_SUITE_P(States, PictureStateTest, testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each screen density gets its own bitmaps of its own size, one per picture.
struct DensityCase {
    int dpi;
    int edge;
};

std::ostream& operator<<(std::ostream& out, const DensityCase& c) { return out << c.dpi; }

class PictureDensityTest : public testing::TestWithParam<DensityCase> {};

TEST_P(PictureDensityTest, EveryPictureIsItsOwnBitmapOfTheDensitysSize) {
    PictureSet pictures(GetParam().dpi);
    EXPECT_EQ(pictures.edge(), GetParam().edge);
    std::vector<HBITMAP> seen;
    for (Picture p : kAllPictures) {
        SCOPED_TRACE(PictureName(p));
        HBITMAP bitmap = pictures.bitmap(p);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ASSERT_NE(GetObjectW(bitmap, sizeof info, &info), 0);
        EXPECT_EQ(info.bmWidth, GetParam().edge);
        EXPECT_EQ(info.bmHeight, GetParam().edge);
        for (HBITMAP other : seen) EXPECT_NE(bitmap, other);
        seen.push_back(bitmap);
    }
    // The question mark is no blank: the artwork really was decoded.
    const Pixels question = BitmapPixels(pictures.bitmap(Picture::Image1), GetParam().edge);
    EXPECT_NE(std::count(question.begin(), question.end(), question.front()),
              static_cast<std::ptrdiff_t>(question.size()));
}

INSTANTIATE_TEST_SUITE_P(Densities, PictureDensityTest,
                         testing::Values(DensityCase{96, 50}, DensityCase{144, 75},
                                         DensityCase{192, 100}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

// A picture is decoded on first use, together with the other tiles of its picture.
struct FirstUseCase {
    const char* name;
    Picture asked;
    Picture first, last;  // what is decoded then, in holder order
};

std::ostream& operator<<(std::ostream& out, const FirstUseCase& c) { return out << c.name; }

const FirstUseCase kFirstUseCases[] = {
    {"Question", Picture::Image1, Picture::Image1, Picture::Image1},
    {"Ok", Picture::Image2, Picture::Image2, Picture::Image2},
    {"Skull", Picture::Image12, Picture::Image12, Picture::Image12},
    {"FirstTitleTile", TitleTilePicture(1), TitleTilePicture(1), TitleTilePicture(9)},
    {"LastTitleTile", TitleTilePicture(9), TitleTilePicture(1), TitleTilePicture(9)},
    {"FirstOutTile", OutTilePicture(1), OutTilePicture(1), OutTilePicture(9)},
    {"MiddleOutTile", OutTilePicture(5), OutTilePicture(1), OutTilePicture(9)},
};

class PictureFirstUseTest : public testing::TestWithParam<FirstUseCase> {};

TEST_P(PictureFirstUseTest, DecodesThePictureWithItsOtherTilesOnly) {
    const FirstUseCase& c = GetParam();
    PictureSet pictures(96);
    for (Picture p : kAllPictures) EXPECT_FALSE(pictures.decoded(p)) << PictureName(p);
    const HBITMAP asked = pictures.bitmap(c.asked);
    ASSERT_NE(asked, nullptr);
    for (Picture p : kAllPictures) {
        const bool together =
            PictureIndex(p) >= PictureIndex(c.first) && PictureIndex(p) <= PictureIndex(c.last);
        EXPECT_EQ(pictures.decoded(p), together) << PictureName(p);
    }
    EXPECT_EQ(pictures.bitmap(c.asked), asked);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFirstUseTest, testing::ValuesIn(kFirstUseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The title decoded on a thread of its own is the same artwork as decoded here.
class PictureAheadTest : public testing::TestWithParam<DensityCase> {};

TEST_P(PictureAheadTest, DecodesTheTitleOnAWorkerAsOnTheCallersThread) {
    const int edge = GetParam().edge;
    PictureSet ahead(GetParam().dpi);
    ahead.DecodeAhead(PictureSet::DecodedWith(TitleTilePicture(1)));
    PictureSet here(GetParam().dpi);
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const Picture tile = TitleTilePicture(n);
        ASSERT_TRUE(ahead.decoded(tile));
        EXPECT_EQ(BitmapPixels(ahead.bitmap(tile), edge), BitmapPixels(here.bitmap(tile), edge));
    }
    EXPECT_FALSE(ahead.decoded(Picture::Image1));
    EXPECT_FALSE(ahead.decoded(OutTilePicture(1)));
}

// Ending, or starting another, while the worker still runs waits for it first.
TEST(PictureAheadEndTest, WaitsForTheWorkerBeforeGoingOn) {
    for (int i = 0; i < 3; ++i) {
        PictureSet ahead(96);
        ahead.DecodeAhead(PictureSet::DecodedWith(OutTilePicture(1)));
    }
    PictureSet twice(96);
    twice.DecodeAhead(PictureSet::DecodedWith(TitleTilePicture(1)));
    twice.DecodeAhead(PictureSet::DecodedWith(OutTilePicture(1)));
    for (Picture p : kAllPictures) {
        const bool tile = p >= TitleTilePicture(1);
        EXPECT_EQ(twice.decoded(p), tile) << PictureName(p);
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, PictureAheadTest,
                         testing::Values(DensityCase{96, 50}, DensityCase{144, 75},
                                         DensityCase{192, 100}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

// The pictures a click shows at once, with no image decoder loaded for them.
const Picture kPlainPictures[] = {
    Picture::Image1,     Picture::Image2,     Picture::Image12,    TitleTilePicture(1),
    TitleTilePicture(2), TitleTilePicture(3), TitleTilePicture(4), TitleTilePicture(5),
    TitleTilePicture(6), TitleTilePicture(7), TitleTilePicture(8), TitleTilePicture(9),
};

// The picture's PNG resource as WIC decodes it, the independent view of its pixels.
Pixels DecodedPng(const std::wstring& name, int edge) {
    Pixels pixels(static_cast<std::size_t>(edge * edge));
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return {};
    auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(module, found)));
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    const UINT stride = static_cast<UINT>(edge) * 4;
    const bool ok =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(bytes, SizeofResource(module, found))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                                   &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                        nullptr, 0.0, WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(edge),
                                        reinterpret_cast<BYTE*>(pixels.data())));
    for (IUnknown* used :
         std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory}) {
        if (used) used->Release();
    }
    if (SUCCEEDED(com)) CoUninitialize();
    if (!ok) return {};
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

class PlainPictureTest : public testing::TestWithParam<DensityCase> {};

TEST_P(PlainPictureTest, AreTheirPngsPixelForPixel) {
    const int edge = GetParam().edge;
    PictureSet pictures(GetParam().dpi);
    for (Picture p : kPlainPictures) {
        SCOPED_TRACE(PictureName(p));
        const Pixels png = DecodedPng(PictureSet::ResourceName(p, edge / 50), edge);
        ASSERT_EQ(png.size(), static_cast<std::size_t>(edge * edge));
        EXPECT_EQ(BitmapPixels(pictures.bitmap(p), edge), png);
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, PlainPictureTest,
                         testing::Values(DensityCase{96, 50}, DensityCase{192, 100}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

bool DecoderLoaded() { return GetModuleHandleW(L"windowscodecs.dll") != nullptr; }

TEST(PlainPictureStartTest, TheTitleAndWhatAClickShowsLoadNoDecoder) {
    // Each test runs in a process of its own; in a run of all of them another one may have
    // loaded it already.
    if (DecoderLoaded()) GTEST_SKIP() << "the decoder was loaded before this test";
    PictureSet pictures(96);
    pictures.DecodeAhead(PictureSet::DecodedWith(TitleTilePicture(1)));
    for (Picture p : kPlainPictures) {
        EXPECT_TRUE(pictures.decoded(p) || p < TitleTilePicture(1)) << PictureName(p);
        EXPECT_NE(pictures.bitmap(p), nullptr);
    }
    EXPECT_FALSE(DecoderLoaded());
    // The game-over picture needs it; this is also what shows the check can see it.
    EXPECT_NE(pictures.bitmap(OutTilePicture(1)), nullptr);
    EXPECT_TRUE(DecoderLoaded());
}

// --- Pictures that cannot be made ---------------------------------------------------------

// GDI and the decoder as a test makes them fail: GDI's bitmaps on their first `gdiFailures`
// calls (-1: always), the decoder on its first `decoderFailures` (-1: always), GDI's copy of a
// palette bitmap's rows (SetDIBits) on its first `rowsFailures`. Shared with the worker that
// decodes ahead.
struct FailingMakers {
    int gdiFailures = 0;
    int decoderFailures = 0;
    int rowsFailures = 0;

    PictureSet::Makers Makers() {
        const PictureSet::Makers system = PictureSet::Makers::System();
        auto gdi = std::make_shared<std::atomic<int>>(gdiFailures);
        auto decoder = std::make_shared<std::atomic<int>>(decoderFailures);
        auto rows = std::make_shared<std::atomic<int>>(rowsFailures);
        const auto fails = [](std::atomic<int>& left) {
            for (int n = left.load(); n != 0;) {
                if (n < 0 || left.compare_exchange_weak(n, n - 1)) return true;
            }
            return false;
        };
        return {[=](int edge, void** pixels) {
                    return fails(*gdi) ? nullptr : system.bitmap(edge, pixels);
                },
                [=](IWICImagingFactory** factory) {
                    return fails(*decoder) ? E_OUTOFMEMORY : system.decoder(factory);
                },
                [=](HBITMAP bitmap, int count, const void* bits, const BITMAPINFO* info) {
                    return fails(*rows) ? 0 : system.rows(bitmap, count, bits, info);
                }};
    }
};

std::uint32_t ButtonFace() {
    const COLORREF c = GetSysColor(COLOR_BTNFACE);
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 |
           static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

struct FailureCase {
    const char* name;
    FailingMakers makers;
    // Which pictures are left without a bitmap at the end of a game.
    std::function<bool(Picture)> missing;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }

const FailureCase kFailureCases[] = {
    // Out of GDI handles for good: every cell is empty, and the game goes on.
    {"GdiFailsAlways", {.gdiFailures = -1}, [](Picture) { return true; }},
    // No decoder, as with WIC turned off: what only the PNGs hold, the game-over picture.
    {"NoDecoder", {.decoderFailures = -1}, [](Picture p) { return p >= OutTilePicture(1); }},
    // GDI cannot copy a palette bitmap's rows: every picture comes from its PNG.
    {"RowsFailAlways", {.rowsFailures = -1}, [](Picture) { return false; }},
};

class PictureFailureTest : public testing::TestWithParam<FailureCase> {
protected:
    // Every cell shows what the set has for its face, and when that is nothing, an empty cell
    // of the picture's size in the window's colour.
    void ExpectCells(const Form1& form) {
        for (int k = 1; k <= Board::kCells; ++k) {
            SCOPED_TRACE(k);
            const Picture face = form.board().face(k).picture();
            const HBITMAP bitmap = form.pictures().bitmap(face);
            EXPECT_EQ(bitmap == nullptr, GetParam().missing(face)) << PictureName(face);
            EXPECT_EQ(form.cell(k).picture(), bitmap);
            RECT r;
            GetClientRect(form.cell(k).hwnd(), &r);
            EXPECT_EQ(r.right, 50);
            EXPECT_EQ(r.bottom, 50);
            const Pixels drawn = DrawnPixels(form.cell(k).hwnd(), 50);
            if (bitmap) {
                EXPECT_EQ(drawn, BitmapPixels(bitmap, 50));
            } else {
                EXPECT_EQ(std::count(drawn.begin(), drawn.end(), ButtonFace()),
                          static_cast<std::ptrdiff_t>(drawn.size()));
            }
        }
    }
};

TEST_P(PictureFailureTest, AWholeGameGoesOnWithWhatCanBeShown) {
    if (GetDpiForSystem() != 96) GTEST_SKIP() << "the palette bitmaps are for 96 dpi here";
    FailingMakers makers = GetParam().makers;
    EventLoop loop;
    Form1 form(loop, std::make_unique<FixedSource>(std::vector<float>{FixedSource::DrawFor(5)}),
               std::make_unique<PictureSet>(96, makers.Makers()));
    ASSERT_TRUE(form.IsOpen());
    form.Show();
    loop.DispatchPending();
    ExpectCells(form);
    Menu(form, Form1::kHajimeId);
    ExpectCells(form);
    Click(form.cell(1));
    EXPECT_EQ(form.board().face(1).kind(), CellFace::Kind::Safe);
    ExpectCells(form);
    Click(form.cell(5));
    EXPECT_TRUE(form.timer1().enabled());
    ExpectCells(form);
    Tick(form);
    EXPECT_EQ(form.board().face(9).kind(), CellFace::Kind::OutTile);
    ExpectCells(form);
    Menu(form, Form1::kHajimeId);
    EXPECT_TRUE(form.board().cellsEnabled());
    ExpectCells(form);
}

INSTANTIATE_TEST_SUITE_P(Failures, PictureFailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A palette bitmap whose rows GDI could not copy is no bitmap: the picture is decoded from its
// PNG instead, into a bitmap that lives and shows the same picture.
TEST(PictureFallbackTest, RowsThatCannotBeCopiedFallBackToThePng) {
    if (GetDpiForSystem() != 96) GTEST_SKIP() << "the palette bitmaps are for 96 dpi here";
    const PictureSet plain(96);
    FailingMakers makers{.rowsFailures = -1};
    const PictureSet decoded(96, makers.Makers());
    for (Picture picture : {Picture::Image1, Picture::Image2, Picture::Image12}) {
        SCOPED_TRACE(PictureName(picture));
        const HBITMAP bitmap = decoded.bitmap(picture);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, 50);
        EXPECT_EQ(BitmapPixels(bitmap, 50), BitmapPixels(plain.bitmap(picture), 50));
    }
}

// What could not be made once is made when it is next asked for.
TEST(PictureFallbackTest, APictureIsTriedAgainAtItsNextUse) {
    FailingMakers makers{.gdiFailures = 2};
    PictureSet pictures(96, makers.Makers());
    // Its palette bitmap, then its PNG.
    EXPECT_EQ(pictures.bitmap(Picture::Image2), nullptr);
    EXPECT_FALSE(pictures.decoded(Picture::Image2));
    EXPECT_NE(pictures.bitmap(Picture::Image2), nullptr);
}

// --- An exception in a window procedure ------------------------------------------------------

// A window whose handler throws on WM_APP, as a handler whose picture or allocation fails would.
class ThrowingWindow : public Window {
public:
    ThrowingWindow() {
        Create({.name = L"QuorvaneTestThrowing"}, 0, L"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 50, 50},
               nullptr, nullptr);
    }
    ~ThrowingWindow() override { Destroy(); }
    int handled = 0;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP) throw std::runtime_error("picture decoding: no bitmap");
        if (message == WM_APP + 1) return ++handled;
        return Default(message, wParam, lParam);
    }
};

std::vector<std::string> failures;

TEST(WindowFailureTest, NoExceptionLeavesTheWindowProcedure) {
    failures.clear();
    const Window::FailureHandler before =
        Window::SetFailureHandler([](const std::string& what) { failures.push_back(what); });
    ThrowingWindow window;
    ASSERT_NE(window.hwnd(), nullptr);
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_APP, 0, 0), 0);
    EXPECT_EQ(failures, std::vector<std::string>{"picture decoding: no bitmap"});
    // Posted, through the event loop, as the player's clicks and the ticks come.
    EventLoop loop;
    PostMessageW(window.hwnd(), WM_APP, 0, 0);
    loop.DispatchPending();
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_APP + 1, 0, 0), 1);
    Window::SetFailureHandler(before);
}

// The default: a message box that says the program ends and why, then the end, never a silent
// vanish. The box is read and closed from another thread, as the player would.
TEST(WindowFailureDeathTest, ThePlayerIsToldAndTheProgramEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::thread player([] {
                HWND box = nullptr;
                for (int i = 0; i < 1000 && !box; ++i) {
                    box = FindWindowW(L"#32770", L"Project1");
                    if (!box) Sleep(10);
                }
                wchar_t text[512] = L"";
                GetDlgItemTextW(box, 0xFFFF, text, 512);
                const std::string said = WideText::ToUtf8(text);
                const bool told = said.find("プログラムを終了します") != std::string::npos &&
                                  said.find("picture decoding: no bitmap") != std::string::npos;
                std::fprintf(stderr, told ? "the box tells why\n" : "the box says: %s\n",
                             said.c_str());
                std::fflush(stderr);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            });
            player.detach();
            ThrowingWindow window;
            SendMessageW(window.hwnd(), WM_APP, 0, 0);
            std::fprintf(stderr, "went on\n");
            std::exit(0);
        },
        testing::ExitedWithCode(static_cast<int>(Window::kFailedExitCode)), "the box tells why");
}

// The window keeps pictures handed to it only when they are for its own density.
struct HandedCase {
    const char* name;
    int dpiTimes;  // of the window's
    bool kept;
};

std::ostream& operator<<(std::ostream& out, const HandedCase& c) { return out << c.name; }

class PictureHandedTest : public testing::TestWithParam<HandedCase> {};

TEST_P(PictureHandedTest, TheWindowUsesThemOnlyAtItsDensity) {
    const int dpi = static_cast<int>(GetDpiForSystem()) * GetParam().dpiTimes;
    auto handed = std::make_unique<PictureSet>(dpi);
    handed->DecodeAhead(PictureSet::DecodedWith(TitleTilePicture(1)));
    const PictureSet* given = handed.get();
    EventLoop loop;
    Form1 form(loop, nullptr, std::move(handed));
    ASSERT_TRUE(form.IsOpen());
    EXPECT_EQ(&form.pictures() == given, GetParam().kept);
    EXPECT_EQ(form.pictures().dpi(), form.dpi());
    for (int k = 1; k <= Board::kCells; ++k)
        EXPECT_EQ(form.cell(k).picture(), form.pictures().bitmap(TitleTilePicture(k))) << k;
}

INSTANTIATE_TEST_SUITE_P(Densities, PictureHandedTest,
                         testing::Values(HandedCase{"Same", 1, true},
                                         HandedCase{"Other", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game-over picture, the one that needs the decoder, is decoded while the skull shows,
// and before it only once a game ends.
TEST_F(GameTest, TheGameOverPictureIsDecodedOnceTheSkullShows) {
    Open(5);
    Menu(*form_, Form1::kHajimeId);
    Click(form_->cell(1));
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(form_->pictures().decoded(OutTilePicture(n))) << n;
    Click(form_->cell(5));
    for (int n = 1; n <= 9; ++n) EXPECT_TRUE(form_->pictures().decoded(OutTilePicture(n))) << n;
    Tick(*form_);
    EXPECT_EQ(form_->cell(1).picture(), form_->pictures().bitmap(OutTilePicture(1)));
}

// --- Clicks ------------------------------------------------------------------------------

TEST_F(GameTest, DisabledCellsIgnoreTheMouse) {
    Open(5);
    for (int k = 1; k <= Board::kCells; ++k) Click(form_->cell(k));
    for (int k = 1; k <= Board::kCells; ++k)
        EXPECT_EQ(form_->board().face(k).kind(), CellFace::Kind::TitleTile) << k;

    Menu(*form_, Form1::kHajimeId);
    Click(form_->cell(5));
    ASSERT_FALSE(form_->board().cellsEnabled());
    for (int k = 1; k <= Board::kCells; ++k) Click(form_->cell(k));
    for (int k = 1; k <= Board::kCells; ++k)
        EXPECT_EQ(form_->board().face(k).kind(),
                  k == 5 ? CellFace::Kind::Dead : CellFace::Kind::Hidden)
            << k;
}

TEST_F(GameTest, AClickIsAPressAndReleaseOverTheCell) {
    Open(9);
    Menu(*form_, Form1::kHajimeId);
    HWND cell = form_->cell(1).hwnd();
    // Released outside: no click.
    SendMessageW(cell, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(cell, WM_LBUTTONUP, 0, MAKELPARAM(80, 10));
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::Hidden);
    // A release without its press: no click.
    SendMessageW(cell, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::Hidden);
    ClickAt(cell, 10, 10);
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::Safe);
}

TEST_F(GameTest, LaterCellsLieOnTopInTheOverlaps) {
    Open();
    // The 2-pixel overlaps: x 48..49 between columns, y 48..49 between rows.
    struct Overlap {
        POINT at;
        int cell;
    };
    const Overlap overlaps[] = {{{48, 10}, 2}, {{96, 10}, 3}, {{10, 48}, 4},
                                {{48, 48}, 5}, {{97, 97}, 9}, {{60, 97}, 8}};
    for (const Overlap& o : overlaps) {
        SCOPED_TRACE(o.cell);
        EXPECT_EQ(ChildWindowFromPointEx(form_->hwnd(), o.at, CWP_SKIPINVISIBLE),
                  form_->cell(o.cell).hwnd());
    }
}

// --- Layout and frame --------------------------------------------------------------------

TEST_F(GameTest, WindowsHaveTheirDesignedClientAreasAndFrames) {
    Open();
    Menu(*form_, Form1::kVarId);
    ASSERT_NE(form_->about(), nullptr);
    struct Frame {
        const char* name;
        HWND window;
        TwipRect client;
    };
    const Frame frames[] = {
        {"Form1", form_->hwnd(), Form1Definition::kClient},
        {"frmAbout", form_->about()->hwnd(), frmAboutDefinition::kClient},
    };
    // Laid out at the system's density from the start (tools/test-windows --dpi sets it).
    const int dpi = static_cast<int>(GetDpiForSystem());
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        RECT client;
        GetClientRect(f.window, &client);
        EXPECT_EQ(client.right, TwipsToPixels(f.client.width, dpi));
        EXPECT_EQ(client.bottom, TwipsToPixels(f.client.height, dpi));
        ExpectStoredPlace(f.window, f.client, dpi);
        const LONG_PTR style = GetWindowLongPtrW(f.window, GWL_STYLE);
        EXPECT_TRUE(style & WS_SYSMENU);
        EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION);
        EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    }
    EXPECT_EQ(TextOf(form_->hwnd()), "Form1");
    EXPECT_EQ(TextOf(form_->about()->hwnd()), "バージョン");
    EXPECT_NE(GetMenu(form_->hwnd()), nullptr);
}

TEST_F(GameTest, TheMenuHasItsTwoItemsInOrder) {
    Open();
    HMENU bar = GetMenu(form_->hwnd());
    ASSERT_EQ(GetMenuItemCount(bar), 1);
    wchar_t text[64];
    GetMenuStringW(bar, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(WideText::ToUtf8(text), "メニュー");
    HMENU menu = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    const std::pair<UINT, const char*> items[] = {{Form1::kHajimeId, "はじめから"},
                                                  {Form1::kVarId, "バージョン"}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(GetMenuItemID(menu, i), items[i].first);
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        EXPECT_EQ(WideText::ToUtf8(text), items[i].second);
    }
}

// Moved to a screen of another density, both windows lay themselves out anew for it.
struct DpiCase {
    int dpi;
    int cellEdge, cellPitch;
};

std::ostream& operator<<(std::ostream& out, const DpiCase& c) { return out << c.dpi; }

class DpiChangeTest : public GameTest, public testing::WithParamInterface<DpiCase> {};

TEST_P(DpiChangeTest, WindowsFollowTheNewDensity) {
    Open(9);
    Menu(*form_, Form1::kHajimeId);
    Click(form_->cell(1));
    Menu(*form_, Form1::kVarId);
    const int dpi = GetParam().dpi;
    RECT suggested{100, 80, 400, 400};
    for (HWND window : {form_->hwnd(), form_->about()->hwnd()})
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(form_->pictures().edge(), GetParam().cellEdge);
    for (int k = 1; k <= Board::kCells; ++k) {
        SCOPED_TRACE(k);
        const PictureCell& cell = form_->cell(k);
        EXPECT_EQ(cell.picture(), form_->pictures().bitmap(form_->board().face(k).picture()));
        RECT r;
        GetWindowRect(cell.hwnd(), &r);
        MapWindowPoints(nullptr, form_->hwnd(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, (k - 1) % 3 * GetParam().cellPitch);
        EXPECT_EQ(r.top, (k - 1) / 3 * GetParam().cellPitch);
        EXPECT_EQ(r.right - r.left, GetParam().cellEdge);
    }
    struct Client {
        HWND window;
        TwipRect design;
    };
    for (const Client& c : {Client{form_->hwnd(), Form1Definition::kClient},
                            Client{form_->about()->hwnd(), frmAboutDefinition::kClient}}) {
        RECT client;
        GetClientRect(c.window, &client);
        EXPECT_EQ(client.right, TwipsToPixels(c.design.width, dpi));
        EXPECT_EQ(client.bottom, TwipsToPixels(c.design.height, dpi));
    }
    RECT ok;
    GetWindowRect(form_->about()->cmdOK(), &ok);
    EXPECT_EQ(ok.right - ok.left, TwipsToPixels(frmAboutDefinition::kcmdOK.place.width, dpi));
}

INSTANTIATE_TEST_SUITE_P(Densities, DpiChangeTest,
                         testing::Values(DpiCase{192, 100, 96}, DpiCase{144, 75, 72},
                                         DpiCase{120, 63, 60}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

// The edge of a window's icon, as the window holds it (ICON_BIG or ICON_SMALL); 0 for none.
int IconEdge(HWND window, WPARAM which) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

void ChangeDpi(HWND window, int dpi, RECT suggested) {
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// Moved to a screen of another density in every state of the game, the skull included: the
// board shows the same faces in the new density's pictures, both windows take icons of its
// sizes, and the game plays on from there to its game-over picture.
struct DpiStateCase {
    StateCase state;
    int dpi;
};

std::ostream& operator<<(std::ostream& out, const DpiStateCase& c) {
    return out << c.state.name << c.dpi;
}

class DpiStateTest : public GameTest, public testing::WithParamInterface<DpiStateCase> {};

TEST_P(DpiStateTest, TheBoardAndBothWindowsFollowTheNewDensity) {
    const int dpi = GetParam().dpi, edge = PictureSet::EdgeAt(dpi);
    Open(5);
    Menu(*form_, Form1::kVarId);
    ASSERT_NE(form_->about(), nullptr);
    GetParam().state.reach(*form_);
    std::vector<CellFace> faces;
    for (int k = 1; k <= Board::kCells; ++k) faces.push_back(form_->board().face(k));
    const bool armed = form_->timer1().enabled();

    for (HWND window : {form_->hwnd(), form_->about()->hwnd()})
        ChangeDpi(window, dpi, {0, 0, 1, 1});

    ASSERT_EQ(form_->pictures().dpi(), dpi);
    EXPECT_EQ(form_->timer1().enabled(), armed);
    for (int k = 1; k <= Board::kCells; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(form_->board().face(k), faces[static_cast<std::size_t>(k - 1)]);
        const HBITMAP shown = form_->pictures().bitmap(form_->board().face(k).picture());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(form_->cell(k).picture(), shown);
        EXPECT_EQ(DrawnPixels(form_->cell(k).hwnd(), edge), BitmapPixels(shown, edge));
    }
    for (HWND window : {form_->hwnd(), form_->about()->hwnd()}) {
        EXPECT_EQ(IconEdge(window, ICON_BIG), WindowIcons::EdgeAt(SM_CXICON, dpi));
        EXPECT_EQ(IconEdge(window, ICON_SMALL), WindowIcons::EdgeAt(SM_CXSMICON, dpi));
    }
    // Each window holds icons of its own.
    EXPECT_NE(SendMessageW(form_->hwnd(), WM_GETICON, ICON_SMALL, 0),
              SendMessageW(form_->about()->hwnd(), WM_GETICON, ICON_SMALL, 0));
    // With the skull up, the game-over picture is being decoded for the tick, at the new
    // density; decoded() waits for it.
    if (armed) {
        for (int n = 1; n <= 9; ++n)
            EXPECT_TRUE(form_->pictures().decoded(OutTilePicture(n))) << "out tile " << n;
    }

    if (!form_->board().cellsEnabled() && !armed) Menu(*form_, Form1::kHajimeId);
    if (form_->board().cellsEnabled()) Click(form_->cell(5));
    Tick(*form_);
    for (int k = 1; k <= Board::kCells; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(form_->cell(k).picture(), form_->pictures().bitmap(OutTilePicture(k)));
        RECT r;
        GetClientRect(form_->cell(k).hwnd(), &r);
        EXPECT_EQ(r.right, edge);
    }
}

std::vector<DpiStateCase> DpiStateCases() {
    std::vector<DpiStateCase> cases;
    for (int dpi : {144, 192})
        for (const StateCase& state : kStateCases) cases.push_back({state, dpi});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(States, DpiStateTest, testing::ValuesIn(DpiStateCases()),
                         [](const auto& info) {
                             return std::string(info.param.state.name) + "At" +
                                    std::to_string(info.param.dpi);
                         });

// The keyboard's focus frame on the middle cell, as the board shows it: where the cells to its
// right and below lie on top of it, their pixels are shown. All four edges must be there, as
// far inside the cell on the right and bottom as on the left and top, at every density.
class FocusFrameTest : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(FocusFrameTest, ItsFourEdgesShowAtEveryDensity) {
    const int dpi = GetParam(), edge = PictureSet::EdgeAt(dpi);
    Open(9);
    Menu(*form_, Form1::kHajimeId);
    ChangeDpi(form_->hwnd(), dpi, {0, 0, 1, 1});
    ASSERT_EQ(form_->pictures().dpi(), dpi);
    const PictureCell& middle = form_->cell(5);
    const Pixels plain = DrawnPixels(middle.hwnd(), edge);
    for (UINT key : {VK_TAB, VK_RIGHT, VK_DOWN}) PressKey(loop_, key);
    ASSERT_EQ(GetFocus(), middle.hwnd());
    const Pixels framed = DrawnPixels(middle.hwnd(), edge);
    POINT origin{0, 0};
    MapWindowPoints(middle.hwnd(), form_->hwnd(), &origin, 1);
    // The frame's pixels that the board shows, as rows and columns of the cell.
    std::vector<int> rows(static_cast<std::size_t>(edge)), columns(rows.size());
    for (int y = 0; y < edge; ++y) {
        for (int x = 0; x < edge; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * edge + x);
            const POINT board{origin.x + x, origin.y + y};
            if (framed[at] == plain[at] ||
                ChildWindowFromPointEx(form_->hwnd(), board, CWP_SKIPINVISIBLE) != middle.hwnd())
                continue;
            ++rows[static_cast<std::size_t>(y)];
            ++columns[static_cast<std::size_t>(x)];
        }
    }
    // An edge is a line of the frame's dots, at least a third of the cell long.
    auto edges = [edge](const std::vector<int>& lines) {
        std::vector<int> found;
        for (int n = 0; n < edge; ++n)
            if (lines[static_cast<std::size_t>(n)] >= edge / 3) found.push_back(n);
        return found;
    };
    const std::vector<int> across = edges(rows), down = edges(columns);
    ASSERT_EQ(across.size(), 2u) << "top and bottom";
    ASSERT_EQ(down.size(), 2u) << "left and right";
    EXPECT_EQ(across[0], edge - 1 - across[1]) << "the bottom edge as far in as the top";
    EXPECT_EQ(down[0], edge - 1 - down[1]) << "the right edge as far in as the left";
}

INSTANTIATE_TEST_SUITE_P(Densities, FocusFrameTest, testing::Values(96, 120, 144, 192, 288),
                         [](const auto& info) { return std::to_string(info.param); });

// The place that comes with a new density is taken whole: a window that came out larger or
// smaller than the system expected is centred on it, and it never leaves the work area of its
// monitor.
struct SuggestedCase {
    const char* name;
    int grow;       // pixels the suggested place is wider and taller than the window
    bool atCorner;  // the suggested place half off the work area's bottom-right corner
};

std::ostream& operator<<(std::ostream& out, const SuggestedCase& c) { return out << c.name; }

class SuggestedPlaceTest : public GameTest, public testing::WithParamInterface<SuggestedCase> {};

TEST_P(SuggestedPlaceTest, IsTakenWholeAndKeptOnTheWorkArea) {
    Open();
    Menu(*form_, Form1::kVarId);
    ASSERT_NE(form_->about(), nullptr);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (HWND window : {form_->hwnd(), form_->about()->hwnd()}) {
        SCOPED_TRACE(window == form_->hwnd() ? "Form1" : "frmAbout");
        // The window's own size at the new density, from a first move there.
        ChangeDpi(window, 144, {10, 10, 20, 20});
        RECT first;
        GetWindowRect(window, &first);
        const int width = first.right - first.left, height = first.bottom - first.top;
        const int grow = GetParam().grow;
        RECT suggested{60, 40, 60 + width + grow, 40 + height + grow};
        if (GetParam().atCorner)
            suggested = {work.right - width / 2, work.bottom - height / 2,
                         work.right - width / 2 + width, work.bottom - height / 2 + height};
        ChangeDpi(window, 144, suggested);
        RECT outer;
        GetWindowRect(window, &outer);
        EXPECT_EQ(outer.right - outer.left, width);
        EXPECT_EQ(outer.bottom - outer.top, height);
        if (GetParam().atCorner) {
            EXPECT_EQ(outer.right, work.right);
            EXPECT_EQ(outer.bottom, work.bottom);
        } else {
            EXPECT_EQ(outer.left, suggested.left + grow / 2);
            EXPECT_EQ(outer.top, suggested.top + grow / 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, SuggestedPlaceTest,
                         testing::Values(SuggestedCase{"LargerThanTheWindow", 40, false},
                                         SuggestedCase{"SmallerThanTheWindow", -30, false},
                                         SuggestedCase{"HalfOffTheWorkArea", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Keyboard play -----------------------------------------------------------------------

TEST_F(GameTest, TabEntersTheBoardAndArrowsMoveAndSpaceReveals) {
    Open(9);
    ASSERT_EQ(GetActiveWindow(), form_->hwnd());
    PressKey(loop_, VK_TAB);
    EXPECT_EQ(GetFocus(), form_->cell(1).hwnd());
    // Disabled: Space and Enter do nothing.
    PressKey(loop_, VK_SPACE);
    PressKey(loop_, VK_RETURN);
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::TitleTile);

    Menu(*form_, Form1::kHajimeId);
    struct Step {
        UINT key;
        int focus;  // afterwards
    };
    const Step steps[] = {{VK_LEFT, 1},  {VK_UP, 1},   {VK_RIGHT, 2}, {VK_RIGHT, 3},
                          {VK_RIGHT, 3}, {VK_DOWN, 6}, {VK_DOWN, 9},  {VK_DOWN, 9},
                          {VK_LEFT, 8},  {VK_UP, 5},   {VK_TAB, 5}};
    for (const Step& s : steps) {
        PressKey(loop_, s.key);
        EXPECT_EQ(GetFocus(), form_->cell(s.focus).hwnd()) << "key " << s.key;
    }
    PressKey(loop_, VK_SPACE);
    EXPECT_EQ(form_->board().face(5).kind(), CellFace::Kind::Safe);
    PressKey(loop_, VK_DOWN);
    PressKey(loop_, VK_RETURN);
    EXPECT_EQ(form_->board().face(8).kind(), CellFace::Kind::Safe);
    PressKey(loop_, VK_RIGHT);
    PressKey(loop_, VK_RETURN);
    EXPECT_EQ(form_->board().face(9).kind(), CellFace::Kind::Dead);
    EXPECT_TRUE(form_->timer1().enabled());
}

// Ctrl, Alt, Shift or a Windows key with an arrow, Space or Enter: nothing moves, nothing is
// revealed, as on the other front ends.
TEST_F(GameTest, ModifiedKeysDoNothingOnTheBoard) {
    Open(9);
    Menu(*form_, Form1::kHajimeId);
    PressKey(loop_, VK_TAB);
    ASSERT_EQ(GetFocus(), form_->cell(1).hwnd());
    BYTE plain[256];
    ASSERT_TRUE(GetKeyboardState(plain));
    for (const UINT modifier : {VK_CONTROL, VK_SHIFT, VK_MENU, VK_LWIN}) {
        BYTE held[256];
        std::copy(std::begin(plain), std::end(plain), std::begin(held));
        held[modifier] = 0x80;
        ASSERT_TRUE(SetKeyboardState(held));
        for (const UINT key : {VK_RIGHT, VK_DOWN, VK_SPACE, VK_RETURN}) {
            SendMessageW(GetFocus(), WM_KEYDOWN, key, 1);
            SendMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
            EXPECT_EQ(GetFocus(), form_->cell(1).hwnd()) << modifier << " with " << key;
        }
        ASSERT_TRUE(SetKeyboardState(plain));
    }
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::Hidden);
    // Let go, the same keys work again.
    PressKey(loop_, VK_RIGHT);
    EXPECT_EQ(GetFocus(), form_->cell(2).hwnd());
    PressKey(loop_, VK_SPACE);
    EXPECT_EQ(form_->board().face(2).kind(), CellFace::Kind::Safe);
}

TEST_F(GameTest, TheBoardHasTheFocusAgainWhenThePlayerComesBack) {
    Open(9);
    Menu(*form_, Form1::kHajimeId);
    PressKey(loop_, VK_TAB);
    PressKey(loop_, VK_RIGHT);
    ASSERT_EQ(GetFocus(), form_->cell(2).hwnd());
    Menu(*form_, Form1::kVarId);
    ASSERT_EQ(GetActiveWindow(), form_->about()->hwnd());
    SetForegroundWindow(form_->hwnd());
    loop_.DispatchPending();
    ASSERT_EQ(GetActiveWindow(), form_->hwnd());
    EXPECT_EQ(GetFocus(), form_->cell(2).hwnd());
    PressKey(loop_, VK_SPACE);
    EXPECT_EQ(form_->board().face(2).kind(), CellFace::Kind::Safe);
}

TEST_F(GameTest, TheFocusCueShowsOnlyForTheKeyboard) {
    Open(9);
    Menu(*form_, Form1::kHajimeId);
    const PictureCell& cell = form_->cell(1);
    const Pixels plain = BitmapPixels(cell.picture(), 50);
    PressKey(loop_, VK_TAB);
    ASSERT_EQ(GetFocus(), cell.hwnd());
    EXPECT_NE(DrawnPixels(cell.hwnd(), 50), plain);
    // A mouse player sees the board as before, even with the focus still on the cell.
    Click(form_->cell(2));
    EXPECT_EQ(GetFocus(), cell.hwnd());
    EXPECT_EQ(DrawnPixels(cell.hwnd(), 50), plain);
}

TEST_F(GameTest, AHeldSpaceRevealsOnceAndItsRepeatsDoNothing) {
    Open(9);
    Menu(*form_, Form1::kHajimeId);
    PressKey(loop_, VK_TAB);
    HWND cell = form_->cell(1).hwnd();
    ASSERT_EQ(GetFocus(), cell);
    SendMessageW(cell, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::Safe);
    // Held on into the next game: the keyboard repeats the key down with bit 30, the key
    // already down, and none of those is a press.
    Menu(*form_, Form1::kHajimeId);
    for (int i = 0; i < 3; ++i) SendMessageW(cell, WM_KEYDOWN, VK_SPACE, 0x40000001);
    SendMessageW(cell, WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::Hidden);
    PressKey(loop_, VK_RETURN);
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::Safe);
}

TEST_F(GameTest, CellsCarryNamesForScreenReaders) {
    Open(9);
    Menu(*form_, Form1::kHajimeId);
    Click(form_->cell(1));
    EXPECT_EQ(TextOf(form_->cell(1).hwnd()), "マス１：ＯＫ");
    EXPECT_EQ(TextOf(form_->cell(2).hwnd()), "マス２：？");
    EXPECT_EQ(form_->boardStatus(), "");
    Click(form_->cell(9));
    Tick(*form_);
    EXPECT_EQ(TextOf(form_->cell(2).hwnd()), "マス２：ＯＵＴ！");
    EXPECT_EQ(form_->boardStatus(), "ゲームオーバー：ＯＵＴ！");
    Menu(*form_, Form1::kHajimeId);
    EXPECT_EQ(form_->boardStatus(), "");
}

// --- Screen readers, through MSAA as they ask -------------------------------------------

// One object as AccessibleObjectFromWindow or AccessibleObjectFromEvent gives it.
class Accessible {
public:
    static Accessible OfWindow(HWND window) {
        Accessible a;
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&a.object_));
        return a;
    }
    static Accessible OfEvent(HWND window, LONG objectId, LONG childId) {
        Accessible a;
        VARIANT child{};
        if (AccessibleObjectFromEvent(window, static_cast<DWORD>(objectId),
                                      static_cast<DWORD>(childId), &a.object_, &child) == S_OK)
            a.child_ = child;
        return a;
    }
    Accessible(Accessible&& other) noexcept : object_(other.object_), child_(other.child_) {
        other.object_ = nullptr;
    }
    Accessible& operator=(Accessible&&) = delete;
    ~Accessible() {
        if (object_) object_->Release();
    }

    bool ok() const { return object_ != nullptr; }
    long Role() const {
        VARIANT role{};
        return object_ && object_->get_accRole(child_, &role) == S_OK && role.vt == VT_I4
                   ? role.lVal
                   : -1;
    }
    long State() const {
        VARIANT state{};
        return object_ && object_->get_accState(child_, &state) == S_OK && state.vt == VT_I4
                   ? state.lVal
                   : -1;
    }
    std::string Name() const { return Text(&IAccessible::get_accName); }
    std::string DefaultAction() const { return Text(&IAccessible::get_accDefaultAction); }
    HRESULT DoDefaultAction() const {
        return object_ ? object_->accDoDefaultAction(child_) : E_FAIL;
    }

private:
    Accessible() {
        child_.vt = VT_I4;
        child_.lVal = CHILDID_SELF;
    }
    std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
        BSTR text = nullptr;
        if (!object_ || (object_->*get)(child_, &text) != S_OK || !text) return "(none)";
        std::string utf8 = WideText::ToUtf8(text);
        SysFreeString(text);
        return utf8;
    }

    IAccessible* object_ = nullptr;
    VARIANT child_{};
};

// Screen readers' questions come through COM.
class AccessibilityTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    }
    void TearDown() override {
        GameTest::TearDown();
        CoUninitialize();
    }
    // Runs each step and expects what a screen reader heard of it, events that may come later
    // than the change; and then no more.
    template <typename Step, size_t N, typename Heard>
    void ExpectHeard(const Step (&steps)[N], Heard& heard) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            heard.clear();
            step.act();
            PumpUntil(loop_, [&] { return heard.size() >= step.want.size(); });
            Pump(loop_, milliseconds(100));
            EXPECT_EQ(heard, step.want);
        }
    }
};

TEST_F(AccessibilityTest, CellsArePushButtonsWhoseDefaultActionRevealsThem) {
    Open(9);
    for (int k = 1; k <= Board::kCells; ++k) {
        SCOPED_TRACE(k);
        const Accessible cell = Accessible::OfWindow(form_->cell(k).hwnd());
        ASSERT_TRUE(cell.ok());
        EXPECT_EQ(cell.Role(), ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(cell.Name(), TextOf(form_->cell(k).hwnd()));
        EXPECT_EQ(cell.DefaultAction(), "押す");
        // At the title the cells are disabled, and say so; their action does nothing.
        EXPECT_EQ(cell.State() & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE),
                  STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE);
        EXPECT_NE(cell.DoDefaultAction(), S_OK);
        EXPECT_EQ(form_->board().face(k).kind(), CellFace::Kind::TitleTile);
    }

    Menu(*form_, Form1::kHajimeId);
    const Accessible second = Accessible::OfWindow(form_->cell(2).hwnd());
    EXPECT_EQ(second.State() & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_EQ(second.DoDefaultAction(), S_OK);
    EXPECT_EQ(form_->board().face(2).kind(), CellFace::Kind::Safe);
    EXPECT_EQ(second.Name(), "マス２：ＯＫ");
    EXPECT_EQ(Accessible::OfWindow(form_->cell(9).hwnd()).DoDefaultAction(), S_OK);
    EXPECT_EQ(form_->board().face(9).kind(), CellFace::Kind::Dead);
    // The skull locks the board for screen readers too.
    EXPECT_NE(Accessible::OfWindow(form_->cell(1).hwnd()).DoDefaultAction(), S_OK);
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::Hidden);
}

// The events a screen reader would hear of, with what their objects said when they came.
struct HeardEvent {
    DWORD event;
    HWND window;
    long role;
    std::string name;
    bool operator==(const HeardEvent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HeardEvent& e) {
    return out << (e.event == EVENT_SYSTEM_ALERT ? "alert" : "name change") << " on " << e.window
               << ", role " << e.role << ": " << e.name;
}

std::vector<HeardEvent>* g_heard = nullptr;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD,
                   DWORD) {
    // The window's own object, not its frame, whose text is the title.
    if (!g_heard || objectId == OBJID_WINDOW) return;
    if (event != EVENT_SYSTEM_ALERT && event != EVENT_OBJECT_NAMECHANGE) return;
    const Accessible object = Accessible::OfEvent(window, objectId, childId);
    g_heard->push_back({event, window, object.Role(), object.Name()});
}

TEST_F(AccessibilityTest, ARevealIsHeardOnceAndTheGameOverOnceAsAnAlert) {
    std::vector<HeardEvent> heard;
    g_heard = &heard;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_OBJECT_NAMECHANGE, nullptr, Hear,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    Open(5);
    Menu(*form_, Form1::kHajimeId);
    PressKey(loop_, VK_TAB);
    PressKey(loop_, VK_RIGHT);
    ASSERT_EQ(GetFocus(), form_->cell(2).hwnd());
    loop_.DispatchPending();
    const auto alert = [&](const std::string& name) {
        return HeardEvent{EVENT_SYSTEM_ALERT, form_->hwnd(), ROLE_SYSTEM_ALERT, name};
    };
    const auto renamed = [&](int k, const std::string& shows) {
        // Fullwidth digits one to nine are U+FF11..U+FF19.
        const std::string name =
            "マス" + WideText::ToUtf8(std::wstring(1, L'\xFF10' + k)) + "：" + shows;
        return HeardEvent{EVENT_OBJECT_NAMECHANGE, form_->cell(k).hwnd(), ROLE_SYSTEM_PUSHBUTTON,
                          name};
    };
    std::vector<HeardEvent> gameOver;
    for (int k = 1; k <= Board::kCells; ++k) gameOver.push_back(renamed(k, "ＯＵＴ！"));
    gameOver.push_back(alert("ゲームオーバー：ＯＵＴ！"));
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<HeardEvent> want;
    };
    const Step steps[] = {
        // The focused cell's new name is what is read out.
        {"SpaceOnTheFocusedCell", [&] { PressKey(loop_, VK_SPACE); }, {renamed(2, "ＯＫ")}},
        // Another cell, clicked with the focus left where it was: an alert says it too.
        {"ClickElsewhere",
         [&] { Click(form_->cell(3)); },
         {renamed(3, "ＯＫ"), alert("マス３：ＯＫ")}},
        {"FatalClick",
         [&] { Click(form_->cell(5)); },
         {renamed(5, "ドクロ"), alert("マス５：ドクロ")}},
        // At Timer1's own tick, every cell is renamed, and the game over told once.
        {"GameOver", [] {}, gameOver},
        // Later ticks show the same and tell nothing.
        {"LaterTick", [&] { Tick(*form_); }, {}},
    };
    ExpectHeard(steps, heard);
    UnhookWinEvent(hook);
    g_heard = nullptr;
}

// Each cell's change of availability, as a screen reader hears of it: the window, and whether
// the cell said it was unavailable when asked at the event.
std::vector<std::pair<HWND, bool>>* g_states = nullptr;

void HearState(HWINEVENTHOOK, DWORD, HWND window, LONG objectId, LONG childId, DWORD, DWORD) {
    if (!g_states || objectId != OBJID_CLIENT) return;
    const Accessible object = Accessible::OfEvent(window, objectId, childId);
    g_states->emplace_back(window, (object.State() & STATE_SYSTEM_UNAVAILABLE) != 0);
}

TEST_F(AccessibilityTest, EachCellsChangeOfAvailabilityIsHeardAfterIt) {
    std::vector<std::pair<HWND, bool>> heard;
    g_states = &heard;
    // In context, the state is read as the event is raised, so an event before the change
    // would say the old state.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE,
                                         GetModuleHandleW(nullptr), HearState,
                                         GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    ASSERT_NE(hook, nullptr);
    Open(5);
    loop_.DispatchPending();
    const auto every = [&](bool unavailable) {
        std::vector<std::pair<HWND, bool>> all;
        for (int k = 1; k <= Board::kCells; ++k)
            all.emplace_back(form_->cell(k).hwnd(), unavailable);
        return all;
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<std::pair<HWND, bool>> want;
    };
    const Step steps[] = {
        {"NewGameUnlocks", [&] { Menu(*form_, Form1::kHajimeId); }, every(false)},
        // A safe cell changes no cell's availability.
        {"SafeCell", [&] { Click(form_->cell(1)); }, {}},
        {"SkullLocks", [&] { Click(form_->cell(5)); }, every(true)},
        {"NewGameUnlocksAgain", [&] { Menu(*form_, Form1::kHajimeId); }, every(false)},
    };
    ExpectHeard(steps, heard);
    UnhookWinEvent(hook);
    g_states = nullptr;
}

// --- Timer1 ------------------------------------------------------------------------------

TEST_F(GameTest, TheFatalClickArmsTimer1AndANewGameStopsIt) {
    Open(5);
    EXPECT_FALSE(form_->timer1().enabled());
    Menu(*form_, Form1::kHajimeId);
    EXPECT_FALSE(form_->timer1().enabled());
    Click(form_->cell(5));
    EXPECT_TRUE(form_->timer1().enabled());
    EXPECT_EQ(form_->timer1().interval(), 2000u);
    Menu(*form_, Form1::kHajimeId);
    EXPECT_FALSE(form_->timer1().enabled());
    // A tick still queued from before is ignored.
    Tick(*form_);
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::Hidden);
}

TEST_F(GameTest, TheGameOverPictureComesWithTheRealTick) {
    Open(5);
    Menu(*form_, Form1::kHajimeId);
    Click(form_->cell(5));
    const auto armed = Clock::now();
    ASSERT_TRUE(
        PumpUntil(loop_, [&] { return form_->board().face(1).kind() == CellFace::Kind::OutTile; }));
    // Windows may deliver a timer up to one clock tick early.
    EXPECT_GE(Clock::now() - armed, milliseconds(1950));
}

TEST_F(GameTest, ANewGameInTheTwoSecondsPreventsTheGameOver) {
    Open(5);
    Menu(*form_, Form1::kHajimeId);
    Click(form_->cell(5));
    Pump(loop_, milliseconds(1000));
    Menu(*form_, Form1::kHajimeId);
    Pump(loop_, milliseconds(2500));
    for (int k = 1; k <= Board::kCells; ++k)
        EXPECT_EQ(form_->board().face(k).kind(), CellFace::Kind::Hidden) << k;
}

// The timer itself, on a window of its own, with a shorter interval.
struct ArmingCase {
    const char* name;
    // What happens halfway through the first interval.
    std::function<void(Timer&)> halfway;
    int earliestMs, latestMs;  // of the first tick, from the first arming
};

std::ostream& operator<<(std::ostream& out, const ArmingCase& c) { return out << c.name; }

constexpr int kInterval = 1200;

const ArmingCase kArmingCases[] = {
    {"Untouched", [](Timer&) {}, kInterval - 50, kInterval + 1000},
    // Enabling a running timer again leaves its count alone.
    {"EnabledAgain", [](Timer& t) { t.SetEnabled(true); }, kInterval - 50, kInterval + 500},
    // Stopping and starting it begins the interval afresh.
    {"StoppedAndStarted",
     [](Timer& t) {
         t.SetEnabled(false);
         t.SetEnabled(true);
     },
     kInterval / 2 + kInterval - 50, kInterval / 2 + kInterval + 1000},
};

class TimerArmingTest : public testing::TestWithParam<ArmingCase> {};

TEST_P(TimerArmingTest, OnlyAFreshArmingRestartsTheCount) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    Timer timer(7, kInterval);
    timer.Attach(window);
    timer.SetEnabled(true);
    const auto armed = Clock::now();
    std::optional<Clock::duration> tick;
    bool halfwayDone = false;
    while (!tick && Clock::now() - armed < milliseconds(kInterval * 4)) {
        if (!halfwayDone && Clock::now() - armed >= milliseconds(kInterval / 2)) {
            GetParam().halfway(timer);
            halfwayDone = true;
        }
        MSG message;
        while (PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE))
            if (message.wParam == 7) tick = Clock::now() - armed;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_TIMER);
    }
    timer.SetEnabled(false);
    DestroyWindow(window);
    ASSERT_TRUE(tick) << "no tick";
    const auto ms = std::chrono::duration_cast<milliseconds>(*tick).count();
    EXPECT_GE(ms, GetParam().earliestMs);
    EXPECT_LE(ms, GetParam().latestMs);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerArmingTest, testing::ValuesIn(kArmingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The game as its exe runs it ---------------------------------------------------------

// The thread's one top-level window of `windowClass`, or null.
HWND ThreadWindow(const wchar_t* windowClass) {
    struct Search {
        const wchar_t* windowClass;
        HWND found = nullptr;
    } search{windowClass};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t name[64];
            GetClassNameW(w, name, 64);
            if (std::wstring(name) != s->windowClass) return TRUE;
            s->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What the player does from inside the running game, one step per timer tick, and what they
// saw on the way.
struct PlayerSteps {
    bool openAbout;
    int step = 0;
    bool mainVisible = false, mainInFront = false, aboutLeftOpen = false;
};

PlayerSteps* g_player = nullptr;

void CALLBACK TakeStep(HWND, UINT, UINT_PTR timer, DWORD) {
    PlayerSteps& p = *g_player;
    HWND form = ThreadWindow(L"QuorvaneForm1");
    HWND about = ThreadWindow(L"QuorvaneAbout");
    switch (p.step++) {
        case 0:
            p.mainVisible = form && IsWindowVisible(form);
            p.mainInFront = form && GetForegroundWindow() == form;
            if (p.openAbout) SendMessageW(form, WM_COMMAND, Form1::kVarId, 0);
            // Nothing more from here on wakes the loop but what closing the windows sends.
            if (!p.openAbout) KillTimer(nullptr, timer);
            if (form) PostMessageW(form, WM_CLOSE, 0, 0);
            break;
        case 1:
            p.aboutLeftOpen = !form && about && IsWindowVisible(about);
            KillTimer(nullptr, timer);
            if (about) PostMessageW(about, WM_CLOSE, 0, 0);
            break;
    }
}

struct RunCase {
    const char* name;
    bool openAbout;
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) { return out << c.name; }

class GameRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(GameRunTest, ShowsTheMainWindowAndEndsWithTheLastWindow) {
    PlayerSteps player{GetParam().openAbout};
    g_player = &player;
    ASSERT_NE(SetTimer(nullptr, 0, 200, TakeStep), 0u);
    // A loop that never ends would keep the game running with no window: after a generous
    // while it is ended from outside, which the test then sees.
    constexpr int kGaveUp = 99;
    const DWORD thread = GetCurrentThreadId();
    HANDLE returned = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool gaveUp = false;
    std::thread watchdog([&] {
        if (WaitForSingleObject(returned, 30000) == WAIT_OBJECT_0) return;
        gaveUp = true;
        PostThreadMessageW(thread, WM_QUIT, kGaveUp, 0);
    });
    const int status = RunGame(SW_SHOWNORMAL);
    SetEvent(returned);
    watchdog.join();
    CloseHandle(returned);
    g_player = nullptr;

    EXPECT_TRUE(player.mainVisible) << "the main window was never shown";
    EXPECT_TRUE(player.mainInFront);
    EXPECT_EQ(player.aboutLeftOpen, GetParam().openAbout);
    EXPECT_FALSE(gaveUp) << "the game ran on after its last window closed";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ThreadWindow(L"QuorvaneForm1"), nullptr);
    EXPECT_EQ(ThreadWindow(L"QuorvaneAbout"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameRunTest,
                         testing::Values(RunCase{"MainWindowAlone", false},
                                         RunCase{"AboutWindowLast", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A second copy of the game -----------------------------------------------------------

// The main window of a copy of the game in another process, once it shows.
HWND OtherCopysWindow() {
    struct Search {
        DWORD self;
        HWND found;
    } search{GetCurrentProcessId(), nullptr};
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(found);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            if (process == s.self || !IsWindowVisible(window) ||
                std::wstring(name) != L"QuorvaneForm1")
                return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool OnWorkArea(const RECT& r) {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return r.left >= work.left && r.top >= work.top && r.right <= work.right &&
           r.bottom <= work.bottom;
}

// With the real game already running from its exe, the game here opens a title bar's height
// off its main window, so that the player sees both, each wholly on the work area; the first
// copy stays where it was.
TEST_F(GameTest, ASecondCopyOpensBesideTheFirst) {
    std::wstring here(32768, L'\0');
    here.resize(GetModuleFileNameW(nullptr, here.data(), static_cast<DWORD>(here.size())));
    // This test is in windows\tests\win32 of the build tree, the game in windows.
    std::wstring game = here.substr(0, here.find_last_of(L'\\')) + L"\\..\\..\\quorvane.exe";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(game.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process))
        << "cannot start the game (" << GetLastError() << ")";
    HWND first = nullptr;
    PumpUntil(
        loop_, [&] { return (first = OtherCopysWindow()) != nullptr; }, milliseconds(30000));
    RECT before{}, after{}, mine{};
    if (first) {
        GetWindowRect(first, &before);
        Open();
        GetWindowRect(form_->hwnd(), &mine);
        GetWindowRect(first, &after);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_NE(first, nullptr) << "the game showed no main window";

    EXPECT_TRUE(EqualRect(&before, &after)) << "the first copy moved";
    const int step = GetSystemMetricsForDpi(SM_CYCAPTION, static_cast<UINT>(form_->dpi()));
    EXPECT_TRUE(std::abs(mine.left - before.left) >= step ||
                std::abs(mine.top - before.top) >= step)
        << "the second lies on the first: " << mine.left << "," << mine.top << " and "
        << before.left << "," << before.top;
    EXPECT_TRUE(OnWorkArea(before));
    EXPECT_TRUE(OnWorkArea(mine));
}

// --- Windows kept on the work area -------------------------------------------------------

struct WorkAreaCase {
    const char* name;
    RECT work;
    bool formMoved, aboutMoved;  // off their stored places
};

std::ostream& operator<<(std::ostream& out, const WorkAreaCase& c) { return out << c.name; }

// Form1's stored client area is at (296, 295), 145 x 149; frmAbout's at (456, 276), 360 x 202.
const WorkAreaCase kWorkAreaCases[] = {
    {"RoomForBoth", {0, 0, 900, 600}, false, false},
    {"OffTheRightAndBottom", {0, 0, 500, 460}, false, true},
    {"OffTheLeftAndTop", {320, 300, 1000, 740}, true, true},
    {"SmallerThanTheWindows", {40, 30, 140, 120}, true, true},
};

class WorkAreaTest : public testing::TestWithParam<WorkAreaCase> {};

TEST_P(WorkAreaTest, WindowsMoveOnlyAsFarAsNeededToLieOnIt) {
    const RECT& work = GetParam().work;
    EventLoop loop;
    Form1 form(loop);
    frmAbout about(loop);
    struct Placed {
        const char* name;
        HWND window;
        const WindowStyle& style;
        TwipRect stored;
        bool moved;
    };
    for (const Placed& p : {Placed{"Form1", form.hwnd(), WindowStyle::kFixedSingle,
                                   Form1Definition::kClient, GetParam().formMoved},
                            Placed{"frmAbout", about.hwnd(), WindowStyle::kFixedDialog,
                                   frmAboutDefinition::kClient, GetParam().aboutMoved}}) {
        SCOPED_TRACE(p.name);
        const RECT client = Window::PixelRect(p.stored, 96);
        p.style.PlaceOn(work, p.window, client, 96);
        RECT outer, got;
        GetWindowRect(p.window, &outer);
        GetClientRect(p.window, &got);
        EXPECT_EQ(got.right, client.right - client.left);
        EXPECT_EQ(got.bottom, client.bottom - client.top);
        POINT origin{0, 0};
        ClientToScreen(p.window, &origin);
        EXPECT_EQ(origin.x != client.left || origin.y != client.top, p.moved);
        // Where it fits it lies on the work area; where it does not, its title bar does.
        const bool fitsAcross = outer.right - outer.left <= work.right - work.left;
        const bool fitsDown = outer.bottom - outer.top <= work.bottom - work.top;
        EXPECT_GE(outer.left, work.left);
        EXPECT_GE(outer.top, work.top);
        if (fitsAcross) {
            EXPECT_LE(outer.right, work.right);
        } else {
            EXPECT_EQ(outer.left, work.left);
        }
        if (fitsDown) {
            EXPECT_LE(outer.bottom, work.bottom);
        } else {
            EXPECT_EQ(outer.top, work.top);
        }
        // No farther than needed: on each axis it keeps its stored place or meets an edge.
        EXPECT_TRUE(origin.x == client.left || outer.left == work.left ||
                    outer.right == work.right);
        EXPECT_TRUE(origin.y == client.top || outer.top == work.top || outer.bottom == work.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, WorkAreaTest, testing::ValuesIn(kWorkAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The About window --------------------------------------------------------------------

TEST_F(GameTest, OpeningTheAboutWindowAgainBringsTheSameOneForward) {
    Open();
    Menu(*form_, Form1::kVarId);
    frmAbout* about = form_->about();
    ASSERT_NE(about, nullptr);
    HWND first = about->hwnd();
    SetForegroundWindow(form_->hwnd());
    Menu(*form_, Form1::kVarId);
    EXPECT_EQ(form_->about(), about);
    EXPECT_EQ(form_->about()->hwnd(), first);
    EXPECT_EQ(GetForegroundWindow(), first);
    int abouts = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM count) {
            wchar_t name[64];
            GetClassNameW(w, name, 64);
            if (std::wstring(name) == L"QuorvaneAbout") ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&abouts));
    EXPECT_EQ(abouts, 1);
    // Closed, it is gone; the next Open makes a new one.
    SendMessageW(first, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(form_->about(), nullptr);
    Menu(*form_, Form1::kVarId);
    ASSERT_NE(form_->about(), nullptr);
    EXPECT_TRUE(IsWindowVisible(form_->about()->hwnd()));
}

TEST_F(GameTest, TheAboutWindowOutlivesTheMainWindowAndTheProgramEndsWithTheLast) {
    Open();
    Menu(*form_, Form1::kVarId);
    HWND about = form_->about()->hwnd();
    // Kept out of the taskbar by an owner of its own, which is never shown.
    HWND owner = GetWindow(about, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_NE(owner, form_->hwnd());
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_FALSE(GetWindowLongPtrW(about, GWL_EXSTYLE) & WS_EX_APPWINDOW);

    SendMessageW(form_->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form_->IsOpen());
    EXPECT_TRUE(IsWindowVisible(about));
    EXPECT_FALSE(loop_.finished());
    // The board stays playable while it is open, before the main window closes; here the
    // About window is all that is left, and OK ends the program.
    SendMessageW(about, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(about));
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_TRUE(loop_.finished());
}

TEST_F(GameTest, TheBoardPlaysOnWhileTheAboutWindowIsOpen) {
    Open(9);
    Menu(*form_, Form1::kVarId);
    Menu(*form_, Form1::kHajimeId);
    Click(form_->cell(1));
    EXPECT_EQ(form_->board().face(1).kind(), CellFace::Kind::Safe);
    EXPECT_NE(form_->about(), nullptr);
}

// It has no taskbar entry to come back from: a minimized one is restored, by the menu and when
// the main window closes; once it is the last window, a minimize is undone at once.
TEST_F(GameTest, AMinimizedAboutWindowComesBackRestored) {
    Open();
    Menu(*form_, Form1::kVarId);
    HWND about = form_->about()->hwnd();
    ShowWindow(about, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(about));
    Menu(*form_, Form1::kVarId);
    EXPECT_EQ(form_->about()->hwnd(), about);
    EXPECT_FALSE(IsIconic(about));
    EXPECT_TRUE(IsWindowVisible(about));
    EXPECT_EQ(GetForegroundWindow(), about);

    ShowWindow(about, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(about));
    SendMessageW(form_->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form_->IsOpen());
    EXPECT_FALSE(IsIconic(about));
    EXPECT_TRUE(IsWindowVisible(about));

    // As the window manager's minimize button does it.
    for (int i = 0; i < 2; ++i) {
        SendMessageW(about, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        Pump(loop_, milliseconds(300));
        EXPECT_FALSE(IsIconic(about));
        EXPECT_TRUE(IsWindowVisible(about));
    }
    EXPECT_FALSE(loop_.finished());
}

// Keys on the About window: which button they press, by where the focus is.
struct KeyCase {
    const char* name;
    bool focusCommand1;  // else cmdOK, where it opens
    std::vector<UINT> keys;
    bool closes;
    int homePageOpens;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

const KeyCase kKeyCases[] = {
    {"EnterOnOK", false, {VK_RETURN}, true, 0},
    {"EscapeOnOK", false, {VK_ESCAPE}, true, 0},
    {"SpaceOnOK", false, {VK_SPACE}, true, 0},
    {"EnterOnCommand1", true, {VK_RETURN}, false, 1},
    {"SpaceOnCommand1", true, {VK_SPACE}, false, 1},
    {"EscapeOnCommand1", true, {VK_ESCAPE}, true, 0},
    {"TabToCommand1ThenEnter", false, {VK_TAB, VK_RETURN}, false, 1},
    {"TabTwiceIsBackOnOK", false, {VK_TAB, VK_TAB, VK_RETURN}, true, 0},
};

class AboutKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(AboutKeyTest, KeysPressTheRightButton) {
    EventLoop loop;
    std::vector<std::pair<HWND, std::string>> opened;
    frmAbout about(loop,
                   [&](HWND owner, const std::string& url) { opened.emplace_back(owner, url); });
    about.Show();
    loop.DispatchPending();
    ASSERT_EQ(GetFocus(), about.cmdOK()) << "the window opens with the focus on OK";
    if (GetParam().focusCommand1) SetFocus(about.Command1());
    for (UINT key : GetParam().keys) {
        if (!about.IsOpen()) break;
        // A space presses a button on its release, after the key-down.
        PressKey(loop, key);
        if (key == VK_SPACE)
            PumpUntil(
                loop, [] { return false; }, milliseconds(50));
    }
    EXPECT_EQ(!about.IsOpen(), GetParam().closes);
    ASSERT_EQ(opened.size(), static_cast<std::size_t>(GetParam().homePageOpens));
    for (const auto& [owner, url] : opened) {
        EXPECT_EQ(owner, about.hwnd());
        EXPECT_EQ(url, frmAboutDefinition::kHomePage);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutKeyTest, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AboutWindowTest, ShowsItsDesignedCaptions) {
    EventLoop loop;
    frmAbout about(loop);
    std::vector<std::string> captions;
    for (HWND child = GetWindow(about.hwnd(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        captions.push_back(TextOf(child));
    std::vector<std::string> want;
    for (const ControlDefinition& label : frmAboutDefinition::kLabels)
        want.push_back(label.caption);
    want.push_back(frmAboutDefinition::kcmdOK.caption);
    want.push_back(frmAboutDefinition::kCommand1.caption);
    want.push_back("");  // Line1
    EXPECT_EQ(captions, want);
}

// The characters of the control's caption that its font has no glyph for, and would draw as
// boxes.
std::wstring MissingGlyphs(HFONT font, const std::wstring& text) {
    if (!font) return text;
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    std::wstring missing;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (glyphs[i] == 0xFFFF) missing += text[i];
    return missing;
}

std::wstring MissingGlyphs(HWND control) {
    return MissingGlyphs(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)),
                         Wide(TextOf(control)));
}

// What this process writes on stderr meanwhile.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = _dup(2);
        if (file_) _dup2(_fileno(file_), 2);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        _dup2(saved_, 2);
        _close(saved_);
        if (file_) std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Text() const {
        std::fflush(stderr);
        if (!file_) return "(no capture)";
        std::fseek(file_, 0, SEEK_SET);
        std::string text;
        char chunk[512];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file_)) > 0;)
            text.append(chunk, got);
        return text;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

// Run with tools/wine-fonts.sh's pinned set and with its fallback set, in which Wine answers
// every Japanese UI face of Windows with Droid Sans Fallback, which has no Latin letters: the
// window finds a face with every character of every caption, Latin, kana, kanji and fullwidth
// forms, and says nothing.
TEST(AboutCaptionFontTest, EveryCharacterOfEveryCaptionHasItsGlyph) {
    StderrCapture stderrText;
    EventLoop loop;
    frmAbout about(loop, nullptr, nullptr);
    ASSERT_EQ(CaptionedControls(about.hwnd()).size(), frmAboutDefinition::kCaptioned.size());
    for (HWND child : CaptionedControls(about.hwnd())) {
        SCOPED_TRACE(TextOf(child));
        EXPECT_EQ(WideText::ToUtf8(MissingGlyphs(child)), "");
    }
    EXPECT_EQ(stderrText.Text(), "");
}

// A text as it was drawn, and the font it was drawn in.
struct DrawnText {
    std::wstring text;
    LOGFONTW font{};
};

// What the window draws for a menu item of its own, as WM_DRAWITEM gives it the item; recorded
// in a metafile, which keeps each font selected with the texts drawn in it.
std::vector<DrawnText> DrawnMenuItem(HWND window, HMENU menu, UINT position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_ID;
    if (!GetMenuItemInfoW(menu, position, TRUE, &info)) return {};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    DRAWITEMSTRUCT item{.CtlType = ODT_MENU,
                        .CtlID = 0,
                        .itemID = info.wID,
                        .itemAction = ODA_DRAWENTIRE,
                        .itemState = 0,
                        .hwndItem = reinterpret_cast<HWND>(menu),
                        .hDC = dc,
                        .rcItem = {0, 0, 200, 30},
                        .itemData = info.dwItemData};
    SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    HENHMETAFILE drawing = CloseEnhMetaFile(dc);
    struct Reading {
        std::vector<std::pair<DWORD, LOGFONTW>> fonts;
        LOGFONTW selected{};
        std::vector<DrawnText> texts;
    } reading;
    EnumEnhMetaFile(
        nullptr, drawing,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
            auto& reading = *reinterpret_cast<Reading*>(data);
            if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
                const auto& made = *reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
                reading.fonts.emplace_back(made.ihFont, made.elfw.elfLogFont);
            } else if (record->iType == EMR_SELECTOBJECT) {
                const DWORD object = reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject;
                for (const auto& [handle, font] : reading.fonts)
                    if (handle == object) reading.selected = font;
            } else if (record->iType == EMR_EXTTEXTOUTW) {
                const auto& out = *reinterpret_cast<const EMREXTTEXTOUTW*>(record);
                const auto* text = reinterpret_cast<const wchar_t*>(
                    reinterpret_cast<const BYTE*>(record) + out.emrtext.offString);
                reading.texts.push_back({std::wstring(text, out.emrtext.nChars), reading.selected});
            }
            return 1;
        },
        &reading, nullptr);
    DeleteEnhMetaFile(drawing);
    return reading.texts;
}

// Run in a Japanese prefix, whose menu font has every character of the menu's captions, and in
// English ones with tools/wine-fonts.sh's pinned and fallback sets, whose menu font has no
// kana. The system draws the menu where its font shows every caption, else the window draws
// each caption in a face that has its glyphs, at the menu font's height, at the first density
// and at a new one; the items keep their texts.
TEST(MenuCaptionFontTest, EveryCaptionIsDrawnInAFontWithItsGlyphs) {
    using D = Form1Definition;
    StderrCapture stderrText;
    EventLoop loop;
    Form1 form(loop);
    ASSERT_NE(form.hwnd(), nullptr);
    HMENU bar = GetMenu(form.hwnd());
    HMENU popup = GetSubMenu(bar, 0);
    ASSERT_NE(popup, nullptr);
    const struct {
        HMENU menu;
        UINT position;
        const char* caption;
    } items[] = {
        {bar, 0, D::kMenu.caption}, {popup, 0, D::kHajime.caption}, {popup, 1, D::kVar.caption}};
    for (const int dpi : {form.dpi(), 144}) {
        SCOPED_TRACE(dpi);
        if (dpi != form.dpi()) {
            RECT place;
            GetWindowRect(form.hwnd(), &place);
            SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&place));
        }
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                               static_cast<UINT>(dpi)));
        HFONT system = CreateFontIndirectW(&metrics.lfMenuFont);
        bool systemShowsAll = true;
        for (const auto& item : items)
            systemShowsAll = systemShowsAll && MissingGlyphs(system, Wide(item.caption)).empty();
        for (const auto& item : items) {
            SCOPED_TRACE(item.caption);
            wchar_t text[64] = L"";
            GetMenuStringW(item.menu, item.position, text, 64, MF_BYPOSITION);
            EXPECT_EQ(WideText::ToUtf8(text), item.caption);
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE;
            ASSERT_TRUE(GetMenuItemInfoW(item.menu, item.position, TRUE, &info));
            const bool ownDrawn = (info.fType & MFT_OWNERDRAW) != 0;
            EXPECT_EQ(ownDrawn, !systemShowsAll);
            if (!ownDrawn) {
                EXPECT_EQ(WideText::ToUtf8(MissingGlyphs(system, Wide(item.caption))), "");
                continue;
            }
            const std::vector<DrawnText> drawn =
                DrawnMenuItem(form.hwnd(), item.menu, item.position);
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(WideText::ToUtf8(drawn[0].text), item.caption);
            EXPECT_EQ(drawn[0].font.lfHeight, metrics.lfMenuFont.lfHeight);
            HFONT font = CreateFontIndirectW(&drawn[0].font);
            EXPECT_EQ(WideText::ToUtf8(MissingGlyphs(font, drawn[0].text)), "");
            DeleteObject(font);
        }
        DeleteObject(system);
    }
    EXPECT_EQ(stderrText.Text(), "");
}

// Where the window draws its menu itself, the system sizes each item by what WM_MEASUREITEM
// answers: an item left without a size would be drawn in no room at all. Each must hold its
// caption in the font it is drawn in, the bar keeping one line's height.
TEST(MenuCaptionFontTest, OwnDrawnItemsAreMeasuredToHoldTheirCaptions) {
    EventLoop loop;
    Form1 form(loop);
    ASSERT_NE(form.hwnd(), nullptr);
    HMENU bar = GetMenu(form.hwnd());
    HMENU popup = GetSubMenu(bar, 0);
    ASSERT_NE(popup, nullptr);
    const struct {
        HMENU menu;
        UINT position;
        bool onBar;
    } items[] = {{bar, 0, true}, {popup, 0, false}, {popup, 1, false}};
    int measured = 0;
    for (const auto& item : items) {
        SCOPED_TRACE(item.position + (item.onBar ? 0 : 10));
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID;
        ASSERT_TRUE(GetMenuItemInfoW(item.menu, item.position, TRUE, &info));
        if (!(info.fType & MFT_OWNERDRAW)) continue;  // the system draws and sizes it
        const std::vector<DrawnText> drawn = DrawnMenuItem(form.hwnd(), item.menu, item.position);
        ASSERT_EQ(drawn.size(), 1u);
        HDC dc = GetDC(form.hwnd());
        HFONT font = CreateFontIndirectW(&drawn[0].font);
        HGDIOBJ before = SelectObject(dc, font);
        SIZE text{};
        GetTextExtentPoint32W(dc, drawn[0].text.c_str(), static_cast<int>(drawn[0].text.size()),
                              &text);
        SelectObject(dc, before);
        DeleteObject(font);
        ReleaseDC(form.hwnd(), dc);
        ASSERT_GT(text.cx, 0);

        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemID = info.wID;
        measure.itemData = info.dwItemData;
        EXPECT_TRUE(
            SendMessageW(form.hwnd(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
        EXPECT_GT(static_cast<int>(measure.itemWidth), text.cx);
        EXPECT_LT(static_cast<int>(measure.itemWidth), 4 * text.cx);
        const UINT dpi = static_cast<UINT>(form.dpi());
        if (item.onBar) {
            EXPECT_EQ(static_cast<int>(measure.itemHeight),
                      GetSystemMetricsForDpi(SM_CYMENU, dpi) - 1);
        } else {
            EXPECT_GE(static_cast<int>(measure.itemHeight), text.cy);
            EXPECT_GE(static_cast<int>(measure.itemHeight), GetSystemMetricsForDpi(SM_CYMENU, dpi));
            EXPECT_GT(static_cast<int>(measure.itemWidth),
                      GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + text.cx);
        }
        ++measured;
    }
    if (measured == 0) GTEST_SKIP() << "the system's menu font has every caption's glyphs here";
}

// Run with tools/wine-fonts.sh's odd set alone, where no face has both Japanese and Latin
// letters: the window keeps the system's message font and says so on stderr, once however
// often it is laid out.
TEST(OddFontsAboutTest, WithoutAFaceForEveryCaptionKeepsTheMessageFontAndSaysSoOnce) {
    StderrCapture stderrText;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    EventLoop loop;
    for (int opened = 0; opened < 2; ++opened) {
        frmAbout about(loop, nullptr, nullptr);
        ASSERT_NE(about.hwnd(), nullptr);
        // Laid out again at another density.
        RECT place;
        GetWindowRect(about.hwnd(), &place);
        SendMessageW(about.hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                     reinterpret_cast<LPARAM>(&place));
        bool someMissing = false;
        for (HWND child : CaptionedControls(about.hwnd())) {
            HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
            ASSERT_NE(font, nullptr);
            LOGFONTW face{};
            ASSERT_TRUE(GetObjectW(font, sizeof face, &face));
            EXPECT_EQ(std::wstring(face.lfFaceName), metrics.lfMessageFont.lfFaceName);
            someMissing = someMissing || !MissingGlyphs(child).empty();
        }
        // Else the fonts were not the odd set, and nothing here was tried.
        EXPECT_TRUE(someMissing);
    }
    const std::string text = stderrText.Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("quorvane: no installed font has every character of the captions"),
              std::string::npos)
        << text;
}

// With a larger system message font the About window grows, so that every caption still fits
// its control; at the default font it keeps its designed size. The font is set for this
// session only (no SPIF_UPDATEINIFILE) and put back afterwards.
class MessageFontSetting {
public:
    // 0 points keeps the size; no face keeps the face.
    explicit MessageFontSetting(int points, const wchar_t* face = nullptr) {
        saved_.cbSize = sizeof saved_;
        ok_ = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
        if (!ok_ || (points == 0 && !face)) return;
        NONCLIENTMETRICSW larger = saved_;
        if (points != 0)
            larger.lfMessageFont.lfHeight =
                -MulDiv(points, static_cast<int>(GetDpiForSystem()), 72);
        if (face) {
            lstrcpynW(larger.lfMessageFont.lfFaceName, face, LF_FACESIZE);
            larger.lfMessageFont.lfCharSet = DEFAULT_CHARSET;
        }
        ok_ = SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof larger, &larger, 0);
        changed_ = ok_;
    }
    ~MessageFontSetting() {
        if (changed_) SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
    }
    MessageFontSetting(const MessageFontSetting&) = delete;
    MessageFontSetting& operator=(const MessageFontSetting&) = delete;
    bool ok() const { return ok_; }

private:
    NONCLIENTMETRICSW saved_{};
    bool ok_ = false;
    bool changed_ = false;
};

struct FontSizeCase {
    const char* name;
    int points;  // 0: the system's own message font
};

std::ostream& operator<<(std::ostream& out, const FontSizeCase& c) { return out << c.name; }

class AboutFontSizeTest : public testing::TestWithParam<FontSizeCase> {};

TEST_P(AboutFontSizeTest, CaptionsFitTheirControlsAndTheWindowStaysPut) {
    MessageFontSetting setting(GetParam().points);
    ASSERT_TRUE(setting.ok());
    EventLoop loop;
    frmAbout about(loop);
    ASSERT_NE(about.hwnd(), nullptr);
    // Laid out at the system's density from the start.
    const int dpi = static_cast<int>(GetDpiForSystem());
    EXPECT_EQ(about.dpi(), dpi);

    HFONT font = reinterpret_cast<HFONT>(SendMessageW(about.cmdOK(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW face{};
    ASSERT_TRUE(GetObjectW(font, sizeof face, &face));
    if (GetParam().points != 0) {
        // The window really uses the larger font, else nothing here would be tried. Above
        // 96 dpi the system keeps the height at 96 dpi, so it may come back a pixel off.
        EXPECT_NEAR(-face.lfHeight, MulDiv(GetParam().points, dpi, 72), 1);
    }

    HDC dc = GetDC(nullptr);
    bool fitsDesign = true;
    for (HWND child : CaptionedControls(about.hwnd())) {
        const std::wstring text = Wide(TextOf(child));
        SCOPED_TRACE(TextOf(child));
        HFONT own = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        ASSERT_NE(own, nullptr);
        HGDIOBJ before = SelectObject(dc, own);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, before);
        RECT client;
        GetClientRect(child, &client);
        // A button draws its caption inside its raised edge.
        wchar_t cls[16] = {};
        GetClassNameW(child, cls, 16);
        const bool button = std::wstring(cls) == L"Button";
        const int edgeX = button ? 2 * GetSystemMetricsForDpi(SM_CXEDGE, dpi) : 0;
        const int edgeY = button ? 2 * GetSystemMetricsForDpi(SM_CYEDGE, dpi) : 0;
        EXPECT_LE(extent.cx, client.right - edgeX);
        EXPECT_LE(extent.cy, client.bottom - edgeY);
        // Whether it would have fitted its place as designed.
        const ControlDefinition* design = nullptr;
        for (const ControlDefinition& d : frmAboutDefinition::kLabels)
            if (Wide(d.caption) == text) design = &d;
        for (const ControlDefinition* d :
             {&frmAboutDefinition::kcmdOK, &frmAboutDefinition::kCommand1})
            if (Wide(d->caption) == text) design = d;
        ASSERT_NE(design, nullptr);
        fitsDesign = fitsDesign && extent.cx + edgeX <= TwipsToPixels(design->place.width, dpi) &&
                     extent.cy + edgeY <= TwipsToPixels(design->place.height, dpi);
    }
    ReleaseDC(nullptr, dc);

    using D = frmAboutDefinition;
    RECT client;
    GetClientRect(about.hwnd(), &client);
    if (GetParam().points == 0 && fitsDesign) {
        EXPECT_EQ(client.right, TwipsToPixels(D::kClient.width, dpi));
        EXPECT_EQ(client.bottom, TwipsToPixels(D::kClient.height, dpi));
    } else if (GetParam().points == 0) {
        // A face wider than the one designed for grows its controls, and the window only as
        // far as they need.
        EXPECT_GE(client.right, TwipsToPixels(D::kClient.width, dpi));
        EXPECT_GE(client.bottom, TwipsToPixels(D::kClient.height, dpi));
    } else {
        EXPECT_GT(client.right, TwipsToPixels(D::kClient.width, dpi));
        EXPECT_GT(client.bottom, TwipsToPixels(D::kClient.height, dpi));
    }
    ExpectStoredPlace(about.hwnd(), D::kClient, dpi);
    // Every control lies inside the grown client area.
    // Line1 runs past the edge by design.
    for (HWND control : CaptionedControls(about.hwnd())) {
        RECT r;
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, about.hwnd(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_LE(r.right, client.right);
        EXPECT_LE(r.bottom, client.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AboutFontSizeTest,
                         testing::Values(FontSizeCase{"SystemDefault", 0},
                                         FontSizeCase{"Points14", 14},
                                         FontSizeCase{"Points16", 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The About window's line, as it is drawn ---------------------------------------------

// The top-left `edge` x `edge` of a window's client area, grey, with its child `child` printed
// on it where it lies, clipped to the child and to the client area as Windows clips it.
Pixels DrawnChild(HWND window, HWND child, int edge) {
    RECT client, place;
    GetClientRect(window, &client);
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, edge, edge);
    HGDIOBJ before = SelectObject(dc, canvas);
    RECT all{0, 0, edge, edge};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    SetViewportOrgEx(dc, place.left, place.top, nullptr);
    IntersectClipRect(dc, 0, 0, place.right - place.left, place.bottom - place.top);
    SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SelectObject(dc, before);
    Pixels pixels = Read(dc, canvas, edge);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

struct LineCase {
    const char* name;
    int dpi;  // moved to a screen of this density; 0: left at the system's
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

class AboutLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(AboutLineTest, IsAWhiteBandOfTheDensitysWidthFromItsPlaceToTheRightEdge) {
    EventLoop loop;
    frmAbout about(loop);
    ASSERT_NE(about.hwnd(), nullptr);
    int dpi = static_cast<int>(GetDpiForSystem());
    if (GetParam().dpi != 0) {
        dpi = GetParam().dpi;
        RECT suggested{100, 80, 700, 600};
        SendMessageW(about.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
    }
    HWND line = FindWindowExW(about.hwnd(), nullptr, L"QuorvaneLineShape", nullptr);
    ASSERT_NE(line, nullptr);
    RECT client;
    GetClientRect(about.hwnd(), &client);
    // Some rows and columns past the client area, which must stay grey.
    const int edge = std::max(client.right, client.bottom) + 40;
    const Pixels pixels = DrawnChild(about.hwnd(), line, edge);

    // In the system's own message font, no larger than the designed one, nothing is grown.
    using D = frmAboutDefinition;
    const int width = MulDiv(D::kLine1WidthPixels, dpi, 96);
    const int left = TwipsToPixels(D::kLine1Ends.x1, dpi);
    const int top = TwipsToPixels(D::kLine1Ends.y1, dpi);
    // Designed to run past the right edge, which clips it.
    ASSERT_GT(TwipsToPixels(D::kLine1Ends.x2, dpi), client.right);
    int missing = 0, stray = 0, notWhite = 0;
    for (int y = 0; y < edge; ++y) {
        for (int x = 0; x < edge; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * edge + x)];
            const bool band = x >= left && x < client.right && y >= top && y < top + width;
            if (band && p != 0xFFFFFF) ++missing;
            if (band && p != 0xFFFFFF && p != 0x808080) ++notWhite;
            if (!band && p != 0x808080) ++stray;
        }
    }
    EXPECT_EQ(missing, 0) << "of " << (client.right - left) * width << " pixels from (" << left
                          << ", " << top << "), " << width << " rows";
    EXPECT_EQ(notWhite, 0) << "drawn in another colour";
    EXPECT_EQ(stray, 0) << "drawn outside its band";
}

INSTANTIATE_TEST_SUITE_P(Densities, AboutLineTest,
                         testing::Values(LineCase{"AsOpened", 0}, LineCase{"MovedTo144", 144},
                                         LineCase{"MovedTo192", 192}, LineCase{"MovedTo96", 96}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The About window's face when the message font has no Japanese ----------------------

// The message font set to a face of tools/wine-fonts.sh's pinned set: one without Japanese
// gives way to a Japanese UI face of the same size, one with Japanese is kept.
struct FaceCase {
    const char* name;
    const wchar_t* face;
    bool givesWay;
};

std::ostream& operator<<(std::ostream& out, const FaceCase& c) { return out << c.name; }

class AboutFallbackFaceTest : public testing::TestWithParam<FaceCase> {};

TEST_P(AboutFallbackFaceTest, EveryCaptionGetsAFaceThatShowsIt) {
    MessageFontSetting setting(0, GetParam().face);
    ASSERT_TRUE(setting.ok());
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    ASSERT_EQ(std::wstring(metrics.lfMessageFont.lfFaceName), GetParam().face);
    EventLoop loop;
    frmAbout about(loop);
    ASSERT_NE(about.hwnd(), nullptr);

    HDC dc = GetDC(nullptr);
    for (HWND child : CaptionedControls(about.hwnd())) {
        const std::wstring text = Wide(TextOf(child));
        SCOPED_TRACE(TextOf(child));
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW face{};
        ASSERT_TRUE(GetObjectW(font, sizeof face, &face));
        const std::wstring name = face.lfFaceName;
        if (GetParam().givesWay) {
            EXPECT_TRUE(name == L"Yu Gothic UI" || name == L"Meiryo UI" || name == L"MS UI Gothic")
                << WideText::ToUtf8(name);
        } else {
            EXPECT_EQ(name, GetParam().face);
        }
        EXPECT_EQ(face.lfHeight, MulDiv(metrics.lfMessageFont.lfHeight, about.dpi(),
                                        static_cast<int>(GetDpiForSystem())));
        HGDIOBJ before = SelectObject(dc, font);
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        SelectObject(dc, before);
        EXPECT_EQ(std::count(glyphs.begin(), glyphs.end(), WORD{0xFFFF}), 0);
    }
    ReleaseDC(nullptr, dc);
}

INSTANTIATE_TEST_SUITE_P(Faces, AboutFallbackFaceTest,
                         testing::Values(FaceCase{"LatinOnly", L"DejaVu Sans", true},
                                         FaceCase{"WithJapanese", L"Noto Sans CJK JP", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The About window's launcher, with the real registry, program start and file test ----

// Files() as in WindowsSideTest: the stand-in programs beside this test.
std::string Files() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return WideText::ToUtf8(path.substr(0, path.find_last_of(L'\\'))) + "\\launcher-files";
}

// Maps HKEY_LOCAL_MACHINE onto one of tools/test-windows' trees for this process.
class MappedMachine {
public:
    explicit MappedMachine(const std::string& tree) {
        const std::string path = "SOFTWARE\\Quorvane Tests\\" + tree;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &root_) == 0)
            RegOverridePredefKey(HKEY_LOCAL_MACHINE, root_);
    }
    ~MappedMachine() {
        if (!root_) return;
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(root_);
    }
    bool ok() const { return root_ != nullptr; }

private:
    HKEY root_ = nullptr;
};

// What the message box showed, read from inside its own modal loop.
struct SeenBox {
    std::string title, text;
    HWND owner = nullptr;
    int buttons = 0;
    bool icon = false;
};

SeenBox* g_seen = nullptr;

void CALLBACK InspectBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM found) {
            wchar_t name[16];
            GetClassNameW(w, name, 16);
            if (std::wstring(name) == L"#32770" && IsWindowVisible(w)) {
                *reinterpret_cast<HWND*>(found) = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    KillTimer(nullptr, timer);
    g_seen->title = TextOf(box);
    g_seen->text = TextOf(GetDlgItem(box, 0xFFFF));
    g_seen->owner = GetWindow(box, GW_OWNER);
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        wchar_t name[16];
        GetClassNameW(c, name, 16);
        const std::wstring kind = name;
        if (kind == L"Button") ++g_seen->buttons;
        if (kind == L"Static" && (GetWindowLongPtrW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            SendMessageW(c, STM_GETICON, 0, 0) != 0)
            g_seen->icon = true;
    }
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(AboutLauncherTest, StartsTheToolFoundThroughTheRegistry) {
    const std::string program = Files() + "\\sys info\\MSINFO32.EXE";
    const std::string log = program + ".log";
    DeleteFileW(Wide(log).c_str());
    MappedMachine machine("second");
    ASSERT_TRUE(machine.ok());
    EventLoop loop;
    frmAbout about(loop);
    about.StartSysInfo();
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (GetFileAttributesW(Wide(log).c_str()) == INVALID_FILE_ATTRIBUTES &&
           Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(20));
    EXPECT_NE(GetFileAttributesW(Wide(log).c_str()), INVALID_FILE_ATTRIBUTES)
        << program << " did not run";
}

TEST(AboutLauncherTest, SaysWhyNotInAPlainBoxOwnedByTheWindow) {
    MappedMachine machine("nofile");
    ASSERT_TRUE(machine.ok());
    EventLoop loop;
    frmAbout about(loop);
    about.Show();
    SeenBox seen;
    g_seen = &seen;
    SetTimer(nullptr, 0, 100, InspectBox);
    about.StartSysInfo();
    g_seen = nullptr;
    EXPECT_EQ(seen.title, "Project1");
    EXPECT_EQ(seen.text, "現時点ではｼｽﾃﾑ情報を使用できません");
    EXPECT_EQ(seen.owner, about.hwnd());
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_FALSE(seen.icon);
    EXPECT_TRUE(about.IsOpen());
}

}  // namespace
}  // namespace quorvane
