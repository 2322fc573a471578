#!/usr/bin/env python3
"""Writes the inspection report's body-part and seat pictures into resources/images/.

Each body part comes in five states and each seat in four; drawing them from one outline per part
keeps the variants consistent. Sizes are the parts' frames on a 4.7-inch screen, where the report
row lays them out so that together they show the car from above, sides folded out.
Run from anywhere: python3 tools/images/draw_report_parts.py
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "images")
FONT = "Noto Sans CJK SC"

# Outlines in each part's own box; a mark (x, y, size) says where a state's sign goes.
DOME = "M6 31 L130 31 Q134 31 134 26 Q128 5 68 3 Q8 5 2 26 Q2 31 6 31 Z"
HOOD = ("M16 3 Q66 -1 116 3 Q121 3.5 122 8 L129 108 Q129.5 115 123 115 L9 115 Q2.5 115 3 108 "
        "L10 8 Q11 3.5 16 3 Z M66 12 L66 104")
FRONT_FENDER = ("M24 3 Q58 0 70 7 Q73 9 73 13 L73 91 Q73 94 70 94 L8 94 Q4 94 4 90 L4 76 "
                "A16 16 0 0 0 4 44 L4 20 Q4 5 24 3 Z")
SKIRT = "M6 2 Q10 2 10 7 L10 143 Q10 148 6 148 Q2 148 2 143 L2 7 Q2 2 6 2 Z"
FRONT_DOOR = ("M6 3 L72 3 Q76 3 76 7 L76 88 Q76 92 72 92 L12 92 Q3 92 3 83 L3 6 Q3 3 6 3 Z "
              "M10 10 L69 10 L69 40 L10 40 Z M56 54 L67 54")
SIDE_GLASS = ("M27 3 L39 3 Q43 3 43 7 L43 135 Q43 139 39 139 L8 139 Q4 139 4 135 L4 79 "
              "Q4 73 10 72 L21 70 Q25 69 25 64 L25 5 Q25 3 27 3 Z M28 12 L40 26 M9 84 L38 118")
ROOF = "M12 3 L78 3 Q87 3 87 12 L87 104 Q87 113 78 113 L12 113 Q3 113 3 104 L3 12 Q3 3 12 3 Z"
REAR_DOOR = ("M5 3 L53 3 Q55 3 55 5 L55 63 Q55 66 52 66 L10 66 Q3 66 3 59 L3 5 Q3 3 5 3 Z "
             "M9 9 L49 9 L49 30 L9 30 Z M38 42 L48 42")
REAR_FENDER = ("M8 27 L58 27 Q64 27 68 21 L74 8 Q77 3 79 8 L80 96 Q80 102 74 102 L12 102 "
               "Q4 102 4 94 L4 84 A15 15 0 0 0 4 54 L4 31 Q4 27 8 27 Z")
TRUNK = ("M7 3 L106 3 Q111 3 110 8 L104 61 Q103.5 66 98 66 L15 66 Q9.5 66 9 61 L3 8 Q2 3 7 3 Z "
         "M14 48 L99 48")
REAR_BUMPER = ("M4 5 Q2 5 2 9 L2 36 Q4 48 20 48 L116 48 Q132 48 134 36 L134 9 Q134 5 132 5 "
               "L126 5 Q124 5 124 9 L124 21 Q124 26 118 26 L18 26 Q12 26 12 21 L12 9 Q12 5 10 5 Z")

# base name: (width, height, outline, mark, drawn in the box of (w, h) and mirrored when set)
PARTS = {
    "前保": (136, 33, DOME, (68, 19, 11), None),
    "左前叶子板": (76, 113, FRONT_FENDER, (40, 52, 16), None),
    "前机盖": (132, 118, HOOD, (40, 58, 18), None),
    "右前叶子板": (77, 115, FRONT_FENDER, (40, 52, 16), (76, 113)),
    "左侧挡泥板": (12, 150, SKIRT, (6, 75, 5), None),
    "左前门": (78, 94, FRONT_DOOR, (38, 66, 14), None),
    "下挡风": (45, 142, SIDE_GLASS, (22, 104, 10), None),
    "车顶": (90, 116, ROOF, (45, 58, 18), None),
    "上挡风": (44, 142, SIDE_GLASS, (22, 104, 10), (45, 142)),
    "右前门": (78, 94, FRONT_DOOR, (38, 66, 14), (78, 94)),
    "左后门": (57, 68, REAR_DOOR, (28, 48, 11), None),
    "右后门": (57, 68, REAR_DOOR, (28, 48, 11), (57, 68)),
    "左后叶子板": (82, 104, REAR_FENDER, (40, 66, 14), None),
    "右后叶子板": (82, 104, REAR_FENDER, (40, 66, 14), (82, 104)),
    "后盖": (113, 69, TRUNK, (56, 28, 14), None),
    "后保": (136, 50, REAR_BUMPER, (68, 38, 9), None),
}

INTACT = ("#E8EDF1", "#A7B2BB")
BLUE, ORANGE = "#03B4F2", "#FF7B32"


def scratch(x, y, s):
    points = " ".join(f"{x - s + i * s / 2:.1f},{y + (s / 3 if i % 2 else -s / 3):.1f}" for i in range(5))
    return f'<polyline points="{points}" fill="none" stroke="{ORANGE}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>'


def repaint(x, y, s):
    return (f'<g fill="{BLUE}"><circle cx="{x - s * 0.45:.1f}" cy="{y - s * 0.2:.1f}" r="{s * 0.16:.1f}"/>'
            f'<circle cx="{x:.1f}" cy="{y + s * 0.25:.1f}" r="{s * 0.2:.1f}"/>'
            f'<circle cx="{x + s * 0.45:.1f}" cy="{y - s * 0.25:.1f}" r="{s * 0.13:.1f}"/></g>')


def dent(x, y, s):
    return (f'<g fill="none" stroke="{ORANGE}" stroke-width="1.4"><ellipse cx="{x}" cy="{y}" rx="{s * 0.85:.1f}" ry="{s * 0.55:.1f}"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{s * 0.4:.1f}" ry="{s * 0.25:.1f}"/></g>')


def replaced(x, y, s):
    if s < 10:
        return f'<circle cx="{x}" cy="{y}" r="{s * 0.5:.1f}" fill="#FFFFFF"/>'
    return (f'<text x="{x:.1f}" y="{y + s * 0.36:.1f}" font-family="{FONT}" font-size="{s:.0f}" font-weight="bold" '
            f'fill="#FFFFFF" text-anchor="middle">换</text>')


BODY_STATES = {
    "": (INTACT, None),
    "划痕": (INTACT, scratch),
    "漆面": (("#CDEEFC", BLUE), repaint),
    "钣金": (("#FFE6D8", ORANGE), dent),
    "更换": (("#FF9A62", "#E8631A"), replaced),
}


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def draw_parts():
    for base, (w, h, outline, (mx, my, ms), mirrored) in PARTS.items():
        if mirrored:
            dw, dh = mirrored
            frame = f'transform="translate({w},0) scale({-w / dw:.4f},{h / dh:.4f})"'
        else:
            frame = ""
        for suffix, ((fill, stroke), sign) in BODY_STATES.items():
            shape = f'  <path d="{outline}" fill="{fill}" stroke="{stroke}" stroke-width="1.2" stroke-linejoin="round"/>'
            mark = f"\n  {sign(mx, my, ms)}" if sign else ""
            # The text of a sign must not come out mirrored.
            if mirrored and sign is replaced and ms >= 10:
                body = f"  <g {frame}>\n{shape}\n  </g>" + f"\n  {sign(w - mx * w / mirrored[0], my, ms)}"
            elif mirrored:
                body = f"  <g {frame}>\n{shape}{mark}\n  </g>"
            else:
                body = shape + mark
            write(base + suffix, svg(w, h, body))


FRONT_SEAT = (81, 62, (24, 4, 54, 54), (8, 2, 17, 58), (1, 18, 8, 26))
REAR_SEATS = {"左后座": (78, 44), "中后座": (78, 41), "右后座": (78, 44)}


def seat_body(w, h, cushion, back, head, fill, stroke, back_fill):
    cx, cy, cw, ch = cushion
    parts = []
    if head:
        x, y, hw, hh = head
        parts.append(f'<rect x="{x}" y="{y}" width="{hw}" height="{hh}" rx="3" fill="{back_fill}" stroke="{stroke}" stroke-width="1.1"/>')
    x, y, bw, bh = back
    parts.append(f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="5" fill="{back_fill}" stroke="{stroke}" stroke-width="1.1"/>')
    parts.append(f'<rect x="{cx}" y="{cy}" width="{cw}" height="{ch}" rx="8" fill="{fill}" stroke="{stroke}" stroke-width="1.1"/>')
    return parts


def stains(x, y, s):
    return (f'<g fill="#7D6A58" fill-opacity="0.45"><ellipse cx="{x - s * 0.35:.1f}" cy="{y - s * 0.15:.1f}" rx="{s * 0.3:.1f}" ry="{s * 0.2:.1f}"/>'
            f'<ellipse cx="{x + s * 0.3:.1f}" cy="{y + s * 0.2:.1f}" rx="{s * 0.22:.1f}" ry="{s * 0.16:.1f}"/></g>')


def tear(x, y, s):
    return (f'<path d="M{x - s * 0.7:.1f} {y - s * 0.3:.1f} L{x - s * 0.2:.1f} {y + s * 0.15:.1f} L{x + s * 0.1:.1f} {y - s * 0.2:.1f} '
            f'L{x + s * 0.7:.1f} {y + s * 0.3:.1f}" fill="none" stroke="{ORANGE}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>')


SEAT_STATES = {
    "原厂": ("#DCE2E7", "#A7B2BB", "#CBD3DA", None),
    "破损": ("#DCE2E7", "#A7B2BB", "#CBD3DA", tear),
    "污渍": ("#DCE2E7", "#A7B2BB", "#CBD3DA", stains),
    "更换": ("#FFD3BA", ORANGE, "#FFBE99", replaced),
}


def draw_seats():
    seats = {"前座": FRONT_SEAT}
    for name, (w, h) in REAR_SEATS.items():
        seats[name] = (w, h, (20, 3, 55, h - 6), (3, 2, 16, h - 4), None)
    for base, (w, h, cushion, back, head) in seats.items():
        cx, cy, cw, ch = cushion
        for word, (fill, stroke, back_fill, sign) in SEAT_STATES.items():
            body = seat_body(w, h, cushion, back, head, fill, stroke, back_fill)
            if sign:
                size = min(cw, ch) * (0.38 if sign is replaced else 0.5)
                body.append(sign(cx + cw / 2, cy + ch / 2, size))
            write(f"{base}－{word}", svg(w, h, "  " + "\n  ".join(body)))


if __name__ == "__main__":
    draw_parts()
    draw_seats()
