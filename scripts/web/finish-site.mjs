// Completes the browser build's folder after the link: the page, its manifest and icons, and the
// service worker with the list of the build's files, all named by the build's version (a digest
// of the files), then a brotli and a gzip copy of every file worth compressing, for the server to
// send as they are. Usage: node finish-site.mjs SOURCE_TREE SITE_FOLDER
import { createHash } from "node:crypto";
import { copyFile, mkdir, readFile, readdir, rm, stat, writeFile } from "node:fs/promises";
import { join, relative } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [tree, site] = process.argv.slice(2);
if (!tree || !site) {
  console.error("usage: node finish-site.mjs SOURCE_TREE SITE_FOLDER");
  process.exit(2);
}
const web = join(tree, "src/engine/platform/web");
const compressible = /\.(html|js|wasm|data|webmanifest|json)$/;

async function filesOf(folder) {
  const found = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) found.push(...(await filesOf(path)));
    else if (!/\.(br|gz)$/.test(entry.name)) found.push(path);
  }
  return found;
}

await mkdir(join(site, "icons"), { recursive: true });
for (const icon of ["icon-192.png", "icon-512.png", "icon-maskable-512.png"])
  await copyFile(join(tree, "packaging/icons/web", icon), join(site, "icons", icon));
await copyFile(join(web, "manifest.webmanifest"), join(site, "manifest.webmanifest"));
const page = await readFile(join(web, "index.html"), "utf8");
await writeFile(join(site, "index.html"), page); // hashed below as it is, then given its version

// The version covers every file of the build but the worker, which names it.
await rm(join(site, "sw.js"), { force: true });
const files = (await filesOf(site)).map((file) => relative(site, file).split("\\").join("/")).sort();
const digest = createHash("sha256");
for (const file of files) digest.update(file).update(await readFile(join(site, file)));
const build = digest.digest("hex").slice(0, 16);

await writeFile(join(site, "index.html"), page.replaceAll("@BUILD@", build));
// The page and the files it loads by version; the rest (manifest, icons) by their own names.
const versioned = new Set(["tavro.js", "tavro.wasm", "tavro.data", "tavro-music.js", "tavro-music.data", "tavro-seasons.js", "tavro-seasons.data"]);
const cached = ["./", ...files.filter((file) => file !== "index.html").map((file) => (versioned.has(file) ? `${file}?v=${build}` : file))];
const worker = await readFile(join(web, "sw.js"), "utf8");
await writeFile(join(site, "sw.js"), worker.replaceAll("@BUILD@", build).replace("@FILES@", JSON.stringify(cached)));

// A compressed copy is made again only when its file is newer.
for (const file of [...files, "sw.js"]) {
  if (!compressible.test(file)) continue;
  const path = join(site, file);
  const { mtimeMs } = await stat(path);
  const fresh = async (copy) => (await stat(copy).catch(() => null))?.mtimeMs >= mtimeMs;
  const body = await readFile(path);
  if (!(await fresh(`${path}.br`)))
    await writeFile(`${path}.br`, brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } }));
  if (!(await fresh(`${path}.gz`))) await writeFile(`${path}.gz`, gzipSync(body, { level: 9 }));
}
console.log(`build ${build}: ${files.length + 1} files`);
