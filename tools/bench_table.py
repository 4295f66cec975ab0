#!/usr/bin/env python3
"""bench_table.py RESULTS.json [MACHINE-LINE]: the Markdown table of a zv_bench run.

One row per benchmark: the median over the repetitions (or the single run), the time per item
where the case counts items, and its reference where it has one (relocation and chunk scans
against memcpy, the frame budget, allocations per frame)."""
import json
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def fmt_time(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6), ("ns", 1e-9)):
        if seconds >= scale or unit == "ns":
            value = seconds / scale
            return f"{value:.3g} {unit}" if value < 100 else f"{value:.0f} {unit}"
    return f"{seconds:.3g} s"


def reference(b):
    c = b
    parts = []
    # Relocation and chunk scans touch only headers and offsets: their ratio to a copy of the
    # same bytes holds from run to run where absolute rates on a shared machine do not.
    if "reloc/memcpy" in c:
        parts.append(f"relocation ÷ memcpy of the same bytes = {c['reloc/memcpy']:.2f}")
    if "scan/memcpy" in c:
        parts.append(f"scan of every chunk ÷ memcpy of the archive = {c['scan/memcpy']:.2f}")
    if "budget_%" in c:
        # The frame's time under whichever name the case reports it.
        us = next((c[k] for k in ("frame_us", "median_us") if k in c), None)
        text = (f"{us:.0f} µs a frame = " if us is not None else "") + f"{c['budget_%']:.1f} % of the 16.7 ms frame"
        if "node_ns" in c:
            text += f"; {c['node_ns']:.0f} ns a node"
        if "voice_ns" in c:
            text += f"; {c['voice_ns']:.0f} ns a voice"
        parts.append(text)
    if "logic_budget_%" in c:
        text = f"logic {c['logic_us']:.0f} µs a frame = {c['logic_budget_%']:.1f} % of the 16.7 ms frame"
        if "draw_us" in c:
            text += f"; drawing {c['draw_us'] / 1000:.1f} ms"
        if "frame_us" in c:
            text += f"; whole frame {c['frame_us'] / 1000:.1f} ms"
        parts.append(text)
    elif "draw_us" in c and "frame_us" in c:
        parts.append(f"whole frame {c['frame_us'] / 1000:.1f} ms; submission {c['draw_us'] / 1000:.1f} ms")
    if "draws" in c and "primitives" in c:
        parts.append("a frame: {:.0f} draw calls, {:.0f} primitives, {:.0f} samples passed, {:.0f} QX GL table calls".format(
            c["draws"], c["primitives"], c["samples"], c.get("qx_gl_calls", 0)))
    if "mode_entries" in c:
        parts.append("{:.0f} mode-entry frames allocating heap {:g}, malloc {:g}, new {:g} in all; a steady frame: heap {:g}, "
                     "malloc {:g}, new {:g}".format(c["mode_entries"], c["mode_entry_heap_allocs"], c["mode_entry_malloc"],
                                                    c["mode_entry_new"], c["heap_allocs/frame"], c["malloc/frame"],
                                                    c["new/frame"]))
    if "arena_allocs/frame" in c:
        parts.append("allocations a frame: arena {:g}, heap {:g}, malloc {:g}, new {:g}".format(
            c["arena_allocs/frame"], c["heap_allocs/frame"], c["malloc/frame"], c["new/frame"]))
    return "; ".join(parts)


def road_ratios(rows):
    """The 32-zombie game frame against its lean reference and against the processor road."""
    def counters(name):
        b, error = rows.get(name, (None, "missing"))
        return None if error else b
    game = counters("BM_GameplayFrame/32/iterations:1/real_time")
    lean = counters("BM_DrawLeanReference/32/iterations:1/real_time")
    cpu = counters("BM_GameplayFrameCpuBlend/32/iterations:1/real_time")
    lines = []
    if game and lean:
        lines.append(f"`BM_GameplayFrame/32` whole frame ÷ `BM_DrawLeanReference/32`'s = "
                     f"{game['frame_us'] / lean['frame_us']:.2f}.")
    if game and cpu:
        lines.append(f"`BM_GameplayFrame/32` drawing ÷ `BM_GameplayFrameCpuBlend/32`'s = "
                     f"{game['draw_us'] / cpu['draw_us']:.2f}; whole frame "
                     f"{game['frame_us'] / cpu['frame_us']:.2f}.")
    return " ".join(lines)


def main():
    data = json.load(open(sys.argv[1]))
    machine = sys.argv[2] if len(sys.argv) > 2 else ""
    rows = {}
    order = []
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        kind = b.get("run_type", "iteration")
        if kind == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            rows[name] = (b, "skipped: " + b.get("error_message", ""))
            if name not in order:
                order.append(name)
            continue
        # A median replaces the single runs of the same case.
        if name in rows and kind != "aggregate":
            continue
        rows[name] = (b, None)
        if name not in order:
            order.append(name)
    print("| Case | Time | Per item | Reference |")
    print("|---|---|---|---|")
    for name in order:
        b, error = rows[name]
        if error:
            print(f"| `{name}` | – | – | {error} |")
            continue
        scale = UNITS.get(b.get("time_unit", "ns"), 1e-9)
        t = b["real_time"] * scale
        per = ""
        if b.get("items_per_second"):
            per = fmt_time(1.0 / b["items_per_second"])
        elif b.get("bytes_per_second"):
            rate = b["bytes_per_second"]
            per = f"{rate / 1e9:.1f} GB/s" if rate >= 1e9 else f"{rate / 1e6:.0f} MB/s"
        print(f"| `{name}` | {fmt_time(t)} | {per} | {reference(b)} |")
    ratios = road_ratios(rows)
    if ratios:
        print()
        print(ratios)
    if machine:
        print()
        print(machine)


if __name__ == "__main__":
    main()
