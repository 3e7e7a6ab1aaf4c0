// Starts the game's module and keeps the site's offline copy; when the module cannot start,
// says why in place of the board. A file of its own, as a strict host allows no inline script.
"use strict";

// Read by the loader (quorvane.js), which runs after this file.
var Module = {};

(() => {
    const root = document.documentElement;
    const menu = document.getElementById("menu");
    let ready = false, failed = false, pendingClick = false;

    function fail(reason) {
        if (ready || failed) return;
        failed = true;
        document.getElementById("client").hidden = true;
        document.getElementById("loading").hidden = true;
        menu.removeAttribute("aria-busy");
        const box = document.getElementById("startfail");
        box.querySelector("[data-reason=" + reason + "]").hidden = false;
        box.hidden = false;
    }

    // The menu remembers a click made while the module loads, and opens once it can.
    menu.addEventListener("click", () => {
        if (!ready) pendingClick = true;
    }, true);
    document.addEventListener("quorvane-ready", () => {
        ready = true;
        menu.removeAttribute("aria-busy");
        menu.removeAttribute("aria-disabled");
        document.getElementById("loading").hidden = true;
        if (pendingClick) menu.click();
    });

    if (location.protocol === "file:") {
        fail("file");
        Module.instantiateWasm = () => ({});
        return;
    }
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        fail("nowasm");
        Module.instantiateWasm = () => ({});
        return;
    }

    // The head's preload has already started this download; it compiles as it streams. A copy
    // that does not compile (a download cut short and kept by the browser) is fetched once more
    // past the browser's cache.
    function compile(cache) {
        return fetch("quorvane.wasm", {credentials: "same-origin", cache}).then((response) => {
            if (!response.ok) throw new Error("quorvane.wasm: " + response.status);
            if (typeof WebAssembly.compileStreaming !== "function")
                return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
            const copy = response.clone();
            // A server that names another type still serves the module.
            return WebAssembly.compileStreaming(response).catch(
                () => copy.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
        });
    }
    const compiled = compile("default").catch(() => compile("reload"));
    Module.instantiateWasm = (imports, receive) => {
        compiled.then((module) => WebAssembly.instantiate(module, imports)
                                      .then((instance) => receive(instance, module)))
            .catch(() => fail("failed"));
        return {};
    };
    // The loader itself could not be fetched, or failed as it ran.
    window.addEventListener("error", (event) => {
        if (event.target === window || event.target instanceof HTMLScriptElement) fail("failed");
    }, true);

    if (!("serviceWorker" in navigator)) return;
    // A newer version is wholly in: this page goes on with its own files, and the next load is
    // the new version. Nothing is reloaded under the visitor.
    const wasControlled = !!navigator.serviceWorker.controller;
    function newVersion() {
        if (wasControlled) document.getElementById("update").hidden = false;
    }
    function watch(worker) {
        if (!worker) return;
        if (worker.state === "installed" || worker.state === "activating" || worker.state === "activated")
            newVersion();
        else
            worker.addEventListener("statechange", () => watch(worker), {once: true});
    }
    navigator.serviceWorker.addEventListener("controllerchange", newVersion);
    navigator.serviceWorker.addEventListener("message", (event) => {
        if (event.data && event.data.kept) root.dataset.offline = "kept";
    });
    // The worker keeps the pictures this screen takes, which only the browser knows.
    function keepPictures(worker) {
        const pictures = [...document.querySelectorAll("#client img")].map(
            (img) => img.currentSrc.slice(img.currentSrc.lastIndexOf("/") + 1));
        worker.postMessage({keep: pictures, ratio: devicePixelRatio});
    }
    window.addEventListener("load", () => {
        navigator.serviceWorker.register("sw.js", {updateViaCache: "none"}).then((registration) => {
            watch(registration.installing || registration.waiting);
            registration.addEventListener("updatefound", () => watch(registration.installing));
            registration.update().catch(() => {});
            return navigator.serviceWorker.ready;
        }).then((registration) => {
            keepPictures(registration.active);
            // After a move to a screen of another pixel ratio, which some browsers tell only
            // through the media query and others only through a resize.
            let ratio = devicePixelRatio;
            const moved = () => {
                if (devicePixelRatio === ratio) return;
                ratio = devicePixelRatio;
                followRatio();
                navigator.serviceWorker.ready.then((r) => keepPictures(r.active));
            };
            const followRatio = () => matchMedia("(resolution: " + ratio + "dppx)")
                                          .addEventListener("change", moved, {once: true});
            followRatio();
            window.addEventListener("resize", moved);
        }).catch(() => {});
    });
})();
