#pragma once

namespace quorvane {

// What the web page says beside the game itself (UTF-8). The page shows these before its
// module runs, or where it cannot run at all, so they are written into its HTML.
struct SiteTexts {
    // Opened as a file: the browser refuses to fetch the module.
    static constexpr const char* kFromFile =
        "このページはウェブサーバーを通して開いてください。"
        "このフォルダーで python3 -m http.server を実行し、"
        "ブラウザーで http://localhost:8000/ を開きます。";
    static constexpr const char* kNoWebAssembly =
        "このブラウザーは WebAssembly を使えないため、ゲームを始められません。";
    static constexpr const char* kLoadFailed =
        "ゲームを読み込めませんでした。接続を確かめて、ページを読み込み直してください。";
    // Shown in place of nothing while the module loads: the menu answers once it has.
    static constexpr const char* kLoading = "読み込み中…";
    // A newer version has been stored; the game in progress goes on.
    static constexpr const char* kUpdateReady =
        "新しい版があります。次に開いたときに切り替わります。";
};

}  // namespace quorvane
