// The bare page's script for bench/web/page_bench.py: the page's controls with no module. A
// click writes the texts that Calculate writes for the opening Z0 and F0, given here, so that
// the page's own work is what the benchmark measures beyond it.
"use strict";

(() => {
    const written = {
        Cp_txt: "  1.69", Ls_txt: "  4.23", Lpi_txt: "  2.99", Cpi_txt: "  0.70",
        Lt_txt: "  1.75", Ct_txt: "  1.20", Cp_trap_txt: "  1.27", Lp_trap_txt: "  1.41",
        Cpi_trap_txt: "  0.53", Lpi_trap_txt: "  3.41", Ct_trap_txt: "  0.90",
        Lt_trap_txt: "  2.00",
    };
    document.getElementById("Command2").addEventListener("click", () => {
        for (const [id, text] of Object.entries(written)) document.getElementById(id).value = text;
    });
    document.documentElement.dataset.module = "ready";
    document.getElementById("z0_txt").focus();
})();
