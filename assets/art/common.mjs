// Small SVG helpers shared by the drawings.

export const rgb = ([r, g, b]) => `rgb(${r},${g},${b})`;

export function mix([r1, g1, b1], [r2, g2, b2], t) {
  return [r1 + (r2 - r1) * t, g1 + (g2 - g1) * t, b1 + (b2 - b1) * t].map((v) => Math.round(v));
}

export const WHITE = [255, 255, 255];
export const BLACK = [0, 0, 0];

// Points of a regular polygon (or a star when `inner` is given), first point straight up.
export function polygonPoints(cx, cy, outer, sides, { inner = 0, rotate = 0 } = {}) {
  const pts = [];
  const n = inner ? sides * 2 : sides;
  for (let i = 0; i < n; i++) {
    const r = inner && i % 2 ? inner : outer;
    const a = ((rotate - 90) * Math.PI) / 180 + (i * 2 * Math.PI) / n;
    pts.push(`${(cx + r * Math.cos(a)).toFixed(2)},${(cy + r * Math.sin(a)).toFixed(2)}`);
  }
  return pts.join(' ');
}

export function frame(name, width, height, svg, extra = {}) {
  return { name, width, height, svg, ...extra };
}
