// Serves the browser build's folder on 127.0.0.1 only. Usage: node serve.mjs FOLDER [PORT]
// (no port, or 0: any free one). Prints the address once it listens. The browser test starts the
// same server through startServer().
//
// A file with a precompressed copy beside it (FILE.br, FILE.gz: scripts/web/finish-site.mjs makes
// them) is sent as that copy with its Content-Encoding when the browser accepts it. Every answer
// carries a validator (ETag), so a browser that has the file already gets 304 and no body.
import { createServer } from "node:http";
import { createHash } from "node:crypto";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", // needed for the browser to compile while it downloads
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
};
const encodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

// Whether the request's Accept-Encoding takes this coding (not refused with q=0).
function accepts(header, coding) {
  return (header ?? "").split(",").some((part) => {
    const [name, ...params] = part.trim().split(";");
    const q = params.find((p) => p.trim().startsWith("q="));
    return name.trim() === coding && !(q && Number(q.trim().slice(2)) === 0);
  });
}

async function readVariant(file, acceptEncoding) {
  for (const [coding, suffix] of encodings) {
    if (!accepts(acceptEncoding, coding)) continue;
    const body = await readFile(file + suffix).catch(() => null);
    if (body) return { body, coding };
  }
  return { body: await readFile(file), coding: null };
}

export function startServer(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    // Only files inside the folder are served, whatever the address says.
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(404).end();
      return;
    }
    let variant;
    try {
      variant = await readVariant(file, request.headers["accept-encoding"]);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const tag = `"${createHash("sha256").update(variant.body).digest("base64url").slice(0, 22)}"`;
    const headers = {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
      // Always asked again, and answered with 304 when unchanged: the service worker keeps the
      // offline copy, so the browser's own cache needs no lifetime.
      "Cache-Control": "no-cache",
      ETag: tag,
      Vary: "Accept-Encoding",
    };
    if (variant.coding) headers["Content-Encoding"] = variant.coding;
    if ((request.headers["if-none-match"] ?? "").split(",").some((t) => t.trim() === tag)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = variant.body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : variant.body);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const { url } = await startServer(folder, Number(port ?? 0));
  console.log(`serving ${resolve(folder)} at ${url} (Ctrl-C stops)`);
}
