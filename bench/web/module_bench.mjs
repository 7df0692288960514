// module_bench.mjs BENCH.wasm [ROUNDS]: the module side of the Calculate benchmark under Node's
// V8 (Chromium's engine): the same loop as halvern_web_native_bench, compiled to WebAssembly
// with the page's module's flags. Prints "calculation=C wasm_ns=N" for each calculation.
import { readFileSync } from "node:fs";

const [path, roundsText = "20000"] = process.argv.slice(2);
const rounds = Number(roundsText);
const compiled = await WebAssembly.compile(readFileSync(path));
const imports = {};
for (const { module, name } of WebAssembly.Module.imports(compiled)) {
    imports[module] ??= {};
    imports[module][name] = () => { throw new Error(`the benchmark called ${module}.${name}`); };
}
const { exports } = await WebAssembly.instantiate(compiled, imports);
exports.__wasm_call_ctors();
for (let calculation = 0; calculation < 2; ++calculation) {
    exports.repeat_calculation(calculation, rounds); // V8's optimising tier compiles it here
    let best = Infinity;
    for (let run = 0; run < 9; ++run) {
        const start = process.hrtime.bigint();
        if (exports.repeat_calculation(calculation, rounds) === 0) process.exit(1);
        best = Math.min(best, Number(process.hrtime.bigint() - start) / rounds);
    }
    console.log(`calculation=${calculation} wasm_ns=${best.toFixed(1)}`);
}
