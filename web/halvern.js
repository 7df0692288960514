// The page's side of Halvern: loads the module (calc/ and runtime/ compiled to WebAssembly),
// hands it the fields' texts when a Calculate button is pressed, and shows what it gives back:
// the new texts, the window's message in a modal box, the plot and the downloads.
"use strict";

(() => {
    // The module, embedded: a page opened from disk may not fetch a file beside it.
    const moduleBase64 = "@MODULE_BASE64@";

    const encoder = new TextEncoder();
    const decoder = new TextDecoder();

    function moduleBytes() {
        const text = atob(moduleBase64);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        return bytes;
    }

    // The module imports nothing of a system; anything it would import fails loudly.
    async function load() {
        const module = await WebAssembly.compile(moduleBytes());
        const imports = {};
        for (const { module: name, name: field } of WebAssembly.Module.imports(module)) {
            imports[name] ??= {};
            imports[name][field] = () => {
                throw new Error(`the module called ${name}.${field}, which the page has not`);
            };
        }
        const { exports } = await WebAssembly.instantiate(module, imports);
        exports.__wasm_call_ctors(); // a module without an entry point leaves that to its caller
        return exports;
    }
    // Tests and tools wait for data-module="ready" on the page's root.
    const ready = load().then(
        (exports) => {
            document.documentElement.dataset.module = "ready";
            return exports;
        },
        (error) => {
            document.documentElement.dataset.module = "failed";
            throw error;
        });

    // Texts go in through a buffer the module gives out, and come back as its last text.
    function put(exports, index, text) {
        const bytes = encoder.encode(text);
        const at = exports.input_buffer(index, bytes.length);
        new Uint8Array(exports.memory.buffer, at, bytes.length).set(bytes);
    }
    function taken(exports, at) {
        return decoder.decode(new Uint8Array(exports.memory.buffer, at, exports.text_size()));
    }

    const fields = [...document.querySelectorAll("input[data-field]")];
    const message = document.getElementById("message");
    const network = document.getElementById("network");
    const plot = document.getElementById("plot");
    const response = document.getElementById("response");

    function warn(text) {
        document.getElementById("message_text").textContent = text;
        message.showModal();
    }

    function drawPlot(exports) {
        // A module without the writers has nothing to show below the form.
        if (!exports.response_plot) {
            response.hidden = true;
            return;
        }
        for (const field of fields) put(exports, Number(field.dataset.field), field.value);
        const at = exports.response_plot(Number(network.value));
        // The writer's SVG, or why there is none: a text, which may quote what was typed.
        if (exports.written_ok()) plot.innerHTML = taken(exports, at);
        else plot.textContent = taken(exports, at);
    }

    async function calculate(calculation) {
        const exports = await ready;
        for (const field of fields) put(exports, Number(field.dataset.field), field.value);
        const failed = exports.calculate(calculation);
        for (const field of fields) {
            const index = Number(field.dataset.field);
            if (exports.was_written(index)) field.value = taken(exports, exports.field_text(index));
        }
        if (failed) {
            warn(taken(exports, exports.failure_message()));
            return;
        }
        drawPlot(exports);
    }

    function download(writer, suffix) {
        ready.then((exports) => {
            for (const field of fields) put(exports, Number(field.dataset.field), field.value);
            const chosen = Number(network.value);
            const at = writer(exports)(chosen);
            if (!exports.written_ok()) {
                warn(taken(exports, at));
                return;
            }
            const blob = new Blob([taken(exports, at)], { type: "text/plain" });
            const link = document.createElement("a");
            link.href = URL.createObjectURL(blob);
            link.download = `halvern-${network.selectedOptions[0].dataset.name}${suffix}`;
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 0);
        });
    }

    for (const button of document.querySelectorAll("button[data-calculation]"))
        button.addEventListener("click", () => calculate(Number(button.dataset.calculation)));
    document.getElementById("spice").addEventListener("click",
        () => download((exports) => exports.spice_subcircuit, ".cir"));
    document.getElementById("touchstone").addEventListener("click",
        () => download((exports) => exports.touchstone, ".s2p"));
    network.addEventListener("change", () => ready.then(drawPlot));
    ready.then(drawPlot);
    // The window opens with the focus in its first field.
    document.getElementById("z0_txt").focus();
})();
