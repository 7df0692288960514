// make-page.mjs WRITER.wasm MODULE.wasm SOURCE_DIR OUT_DIR FACE FACE_FILE: writes the static
// page into OUT_DIR: index.html with the form that the page writer (page_writer.cpp, compiled
// to WebAssembly) makes from the window's tables, halvern.css with their boxes and colours
// before the page's own rules, and halvern.js with the module embedded.
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [writerPath, modulePath, sourceDir, outDir, face, faceFile] = process.argv.slice(2);

// What the C library would import (its error output) is never called on the writer's path.
const compiled = await WebAssembly.compile(readFileSync(writerPath));
const imports = {};
for (const { module, name } of WebAssembly.Module.imports(compiled)) {
    imports[module] ??= {};
    imports[module][name] = () => { throw new Error(`the page writer called ${module}.${name}`); };
}
const instance = await WebAssembly.instantiate(compiled, imports);
const writer = instance.exports;
writer.__wasm_call_ctors(); // a module without an entry point leaves that to its caller
const text = (name) => {
    const at = writer[name]();
    return new TextDecoder().decode(new Uint8Array(writer.memory.buffer, at, writer.text_size()));
};
// A replacement given as a function takes no "$" patterns from the text it puts in.
const fill = (template, marks) =>
    Object.entries(marks).reduce((out, [mark, value]) => {
        if (!out.includes(mark)) throw new Error(`the template has no ${mark}`);
        return out.replaceAll(mark, () => value);
    }, template);

const source = (name) => readFileSync(join(sourceDir, name), "utf8");
writeFileSync(join(outDir, "index.html"),
    fill(source("index.html"), { "@FORM@": text("form_html"), "@NETWORKS@": text("network_options") }));
writeFileSync(join(outDir, "halvern.css"),
    text("form_css") + "\n" + fill(source("halvern.css"), { "@FACE@": face, "@FACE_FILE@": faceFile }));
writeFileSync(join(outDir, "halvern.js"),
    fill(source("halvern.js"), { "@MODULE_BASE64@": readFileSync(modulePath).toString("base64") }));
