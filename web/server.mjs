// A static server for the browser build on localhost, compressing what it sends as a web host would.
//   node web/server.mjs ROOT [PORT]       (serves ROOT; PORT 0 or none: any free port)
// The browser tests start it in their own process with extra folders mounted beside the root.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import url from "node:url";
import zlib from "node:zlib";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".data": "application/octet-stream",
};

/// Starts serving `root` (and each `mounts[prefix]` folder under "/prefix/") on 127.0.0.1; resolves to
/// { url, close, sentBytes() } once it listens.
export function startServer({ root, mounts = {}, port = 0 }) {
  const compressed = new Map(); // file → { mtimeMs, body }
  let sent = 0;
  const folders = [["/", path.resolve(root)]];
  for (const [prefix, folder] of Object.entries(mounts)) folders.unshift(["/" + prefix + "/", path.resolve(folder)]);

  function locate(pathname) {
    for (const [prefix, folder] of folders) {
      if (!pathname.startsWith(prefix)) continue;
      const file = path.resolve(folder, "." + pathname.slice(prefix.length - 1));
      // Never outside the folder, whatever the address says.
      if (file !== folder && !file.startsWith(folder + path.sep)) return null;
      return file;
    }
    return null;
  }

  const server = http.createServer((request, response) => {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (pathname.endsWith("/")) pathname += "index.html";
    const file = locate(pathname);
    let stat;
    try {
      stat = file && fs.statSync(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
      return;
    }
    const headers = {
      "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
    };
    let body;
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      let entry = compressed.get(file);
      if (!entry || entry.mtimeMs !== stat.mtimeMs) {
        entry = { mtimeMs: stat.mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
        compressed.set(file, entry);
      }
      body = entry.body;
      headers["Content-Encoding"] = "gzip";
    } else {
      body = fs.readFileSync(file);
    }
    headers["Content-Length"] = body.length;
    sent += body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve) => {
    server.listen(port, "127.0.0.1", () => {
      resolve({
        url: "http://127.0.0.1:" + server.address().port + "/",
        close: () => new Promise((done) => server.close(done)),
        sentBytes: () => sent,
      });
    });
  });
}

if (process.argv[1] === url.fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || "build/web";
  const served = await startServer({ root, port: Number(process.argv[3] || 8080) });
  console.log("serving " + root + " at " + served.url + " (Ctrl+C stops)");
}
