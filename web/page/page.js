// Starts the game in the page: its options from the page's address, its data folder kept in the
// browser's IndexedDB, and a loading bar while the code and the data download.
"use strict";
(function () {
  // The game's settings, progress and logs, each kind below its XDG folder, all on IndexedDB.
  const kDataFolders = "/data";
  const kUserFolders = { XDG_CONFIG_HOME: "/data/config", XDG_DATA_HOME: "/data/share", XDG_STATE_HOME: "/data/state" };
  // Options an address may set; anything else (the data folder, the configuration host) is the
  // page's to choose, never a link's.
  const kValueOptions = new Set(["level", "scene", "language", "frames", "seed", "window-size", "renderer"]);
  const kFlagOptions = new Set(["headless", "autopilot", "trace"]);
  const kFileOptions = new Set(["replay", "autopilot-plan"]); // fetched from this site first

  const loading = document.getElementById("loading");
  const bar = document.querySelector("#bar > div");
  const status = document.getElementById("status");

  const args = [];
  const files = [];
  for (const [name, value] of new URLSearchParams(location.search)) {
    if (kFlagOptions.has(name)) {
      args.push("--" + name);
    } else if (kValueOptions.has(name)) {
      args.push("--" + name, value);
    } else if (kFileOptions.has(name)) {
      const url = new URL(value, location.href);
      if (url.origin !== location.origin) {
        console.warn("option " + name + ": only files of this site are read");
        continue;
      }
      const path = "/run/" + name;
      files.push({ url: url.href, path });
      args.push("--" + name, path);
    }
  }

  function show(text) {
    status.textContent = text;
  }

  function fetchInto(path, url) {
    Module.addRunDependency(path);
    fetch(url)
      .then((response) => {
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.arrayBuffer();
      })
      .then((bytes) => Module.FS.writeFile(path, new Uint8Array(bytes)))
      .catch((error) => console.warn("cannot read " + url + ": " + error.message))
      .finally(() => Module.removeRunDependency(path));
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // emscripten reports the download as "… (done/total)".
    setStatus: (text) => {
      const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (progress) bar.style.width = (100 * Number(progress[1])) / Number(progress[2]) + "%";
    },
    preRun: [
      () => {
        const FS = Module.FS;
        Object.assign(Module.ENV, kUserFolders);
        FS.mkdir(kDataFolders);
        FS.mount(Module.IDBFS, {}, kDataFolders);
        Module.addRunDependency("data folders");
        FS.syncfs(true, (error) => {
          if (error) console.warn("data folder: cannot be read back (" + error + "); starting afresh");
          Module.removeRunDependency("data folders");
        });
        FS.mkdir("/run");
        for (const file of files) fetchInto(file.path, file.url);
      },
    ],
    postRun: [() => loading.classList.add("gone")],
    onAbort: (what) => {
      loading.classList.remove("gone");
      show("The game stopped: " + what);
    },
  };

  window.addEventListener("error", (event) => {
    if (event.target && event.target.src) show("Cannot load " + event.target.src);
  }, true);
  document.getElementById("canvas").addEventListener("pointerdown", (event) => event.target.focus());
})();
