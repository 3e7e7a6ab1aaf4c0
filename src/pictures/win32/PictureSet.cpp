#include "PictureSet.h"

#include <wincodec.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Resample.h"

namespace quorvane {
namespace {

// Releases a COM interface at the end of its scope.
template <class T>
class Com {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p_) p_->Release();
    }
    T** out() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

// COM on this thread while it lives.
class ComScope {
public:
    explicit ComScope(DWORD apartment) : result_(CoInitializeEx(nullptr, apartment)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }

private:
    HRESULT result_;
};

void Check(HRESULT result, const char* what) {
    if (FAILED(result)) throw std::runtime_error(std::string("picture decoding: ") + what);
}

// A top-down 32-bit bitmap of edge x edge pixels, the one form every picture takes.
HBITMAP MakeDibSection(int edge, void** pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = edge;
    info.bmiHeader.biHeight = -edge;  // top-down, as WIC writes rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
}

// The picture from its palette bitmap resource, turned by GDI alone: no decoder is loaded.
// Null when the program has none of that size, or GDI cannot take it; then WIC decodes the
// PNG instead.
HBITMAP LoadPlain(const PictureSet::Makers& makers, const std::wstring& name, int edge,
                  void** pixelsOut) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(2));  // RT_BITMAP
    if (!found) return nullptr;
    const auto* info = static_cast<const BITMAPINFO*>(LockResource(LoadResource(module, found)));
    if (!info || info->bmiHeader.biWidth != edge || info->bmiHeader.biHeight != edge)
        return nullptr;
    const auto* bits = reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize +
                       info->bmiHeader.biClrUsed * sizeof(RGBQUAD);
    void* pixels = nullptr;
    HBITMAP bitmap = makers.bitmap(edge, &pixels);
    if (bitmap && makers.rows(bitmap, edge, bits, info) != edge) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    GdiFlush();  // the pixels are read next, past GDI
    *pixelsOut = pixels;
    return bitmap;
}

// The set's bitmap at the screen's edge: itself where that is its size, otherwise resampled
// smoothly into a new one, and the set's deleted. Null if no bitmap can be made.
HBITMAP ToEdge(const PictureSet::Makers& makers, HBITMAP bitmap, const void* pixels, int from,
               int edge) {
    if (!bitmap || from == edge) return bitmap;
    const std::vector<std::uint8_t> resampled =
        ResampleSmooth(static_cast<const std::uint8_t*>(pixels), from, from, from * 4, edge, edge);
    DeleteObject(bitmap);
    void* out = nullptr;
    HBITMAP scaled = makers.bitmap(edge, &out);
    if (scaled) std::copy(resampled.begin(), resampled.end(), static_cast<std::uint8_t*>(out));
    return scaled;
}

// The artwork as a top-down 32-bit bitmap of edge x edge pixels.
HBITMAP DecodeOne(const PictureSet::Makers& makers, IWICImagingFactory* factory,
                  const std::wstring& name, int setEdge, int edge) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) throw std::runtime_error("picture decoding: a picture is missing");
    auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(module, found)));
    const DWORD size = SizeofResource(module, found);

    Com<IWICStream> stream;
    Check(factory->CreateStream(stream.out()), "stream");
    Check(stream->InitializeFromMemory(bytes, size), "stream");
    Com<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                           decoder.out()),
          "decoder");
    Com<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.out()), "frame");
    Com<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(converter.out()), "converter");
    Check(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom),
          "converter");
    IWICBitmapSource* source = converter.get();
    UINT width = 0, height = 0;
    Check(source->GetSize(&width, &height), "size");
    if (width != static_cast<UINT>(setEdge) || height != static_cast<UINT>(setEdge))
        throw std::runtime_error("picture decoding: a picture of another size");

    void* pixels = nullptr;
    HBITMAP bitmap = makers.bitmap(setEdge, &pixels);
    if (!bitmap) throw std::runtime_error("picture decoding: no bitmap");
    const UINT stride = static_cast<UINT>(setEdge) * 4;
    const HRESULT copied = source->CopyPixels(nullptr, stride, stride * static_cast<UINT>(setEdge),
                                              static_cast<BYTE*>(pixels));
    if (FAILED(copied)) {
        DeleteObject(bitmap);
        Check(copied, "pixels");
    }
    bitmap = ToEdge(makers, bitmap, pixels, setEdge, edge);
    if (!bitmap) throw std::runtime_error("picture decoding: no bitmap");
    return bitmap;
}

HRESULT CreateWicFactory(IWICImagingFactory** factory) {
    return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                            IID_PPV_ARGS(factory));
}

int CopyRows(HBITMAP bitmap, int rows, const void* bits, const BITMAPINFO* info) {
    return SetDIBits(nullptr, bitmap, 0, static_cast<UINT>(rows), bits, info, DIB_RGB_COLORS);
}

}  // namespace

PictureSet::Makers PictureSet::Makers::System() {
    return {MakeDibSection, CreateWicFactory, CopyRows};
}

std::wstring PictureSet::ResourceName(Picture picture, int scale) {
    // Plain ASCII, so widened character by character.
    const std::string name = PictureResourceName(picture, scale);
    return std::wstring(name.begin(), name.end());
}

std::span<const Picture> PictureSet::DecodedWith(Picture picture) {
    const std::span<const Picture> all(kAllPictures);
    const std::size_t first = PictureIndex(TitleTilePicture(1));
    const std::size_t out = PictureIndex(OutTilePicture(1));
    const std::size_t at = PictureIndex(picture);
    if (at >= out) return all.subspan(out, 9);
    if (at >= first) return all.subspan(first, 9);
    return all.subspan(at, 1);
}

PictureSet::PictureSet(int dpi, Makers makers)
    : dpi_(dpi), edge_(EdgeAt(dpi)), makers_(std::move(makers)) {}

PictureSet::~PictureSet() {
    Join();
    DeleteAll();
}

HBITMAP PictureSet::bitmap(Picture picture) const {
    Join();
    HBITMAP& bitmap = bitmaps_[PictureIndex(picture)];
    if (!bitmap) Decode(DecodedWith(picture), false);
    return bitmap;
}

bool PictureSet::decoded(Picture picture) const {
    Join();
    return bitmaps_[PictureIndex(picture)] != nullptr;
}

void PictureSet::DecodeAhead(std::span<const Picture> pictures) {
    Join();
    ahead_.clear();
    // What GDI turns at once is not worth a thread.
    for (Picture picture : pictures) {
        if (!TryPlain(picture)) ahead_.push_back(picture);
    }
    if (ahead_.empty()) return;
    worker_ = CreateThread(nullptr, 0, DecodeAheadThread, this, 0, nullptr);
    // Without a thread, bitmap() decodes them itself.
    if (!worker_) ahead_.clear();
}

DWORD WINAPI PictureSet::DecodeAheadThread(void* self) {
    const auto* pictures = static_cast<const PictureSet*>(self);
    // Nothing may leave a thread's function; what is not decoded here is tried again at its use.
    try {
        pictures->Decode(pictures->ahead_, true);
    } catch (...) {
    }
    return 0;
}

void PictureSet::Join() const {
    if (!worker_) return;
    WaitForSingleObject(worker_, INFINITE);
    CloseHandle(worker_);
    worker_ = nullptr;
}

bool PictureSet::TryPlain(Picture picture) const {
    HBITMAP& bitmap = bitmaps_[PictureIndex(picture)];
    if (!bitmap) {
        const int setEdge = kPictureEdge * scale();
        void* pixels = nullptr;
        HBITMAP plain = LoadPlain(makers_, ResourceName(picture, scale()), setEdge, &pixels);
        bitmap = ToEdge(makers_, plain, pixels, setEdge, edge_);
    }
    return bitmap != nullptr;
}

void PictureSet::Decode(std::span<const Picture> pictures, bool onWorker) const {
    bool plain = true;
    for (Picture picture : pictures) plain = TryPlain(picture) && plain;
    if (plain) return;
    try {
        // The worker joins the multithreaded apartment: a single-threaded one would give it a
        // hidden window, and with it a display connection of its own under Wine.
        ComScope com(onWorker ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED);
        Com<IWICImagingFactory> factory;
        Check(makers_.decoder(factory.out()), "imaging factory");
        for (Picture picture : pictures) {
            HBITMAP& bitmap = bitmaps_[PictureIndex(picture)];
            if (!bitmap)
                bitmap = DecodeOne(makers_, factory.get(), ResourceName(picture, scale()),
                                   kPictureEdge * scale(), edge_);
        }
    } catch (...) {
        // What was decoded stays; the rest is tried again on its next use, and shows as an
        // empty cell meanwhile. The game goes on without it.
    }
}

void PictureSet::DeleteAll() {
    for (HBITMAP& bitmap : bitmaps_) {
        if (bitmap) DeleteObject(bitmap);
        bitmap = nullptr;
    }
}

}  // namespace quorvane
