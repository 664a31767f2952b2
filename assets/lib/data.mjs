// Content files of the asset folder that are data, not atlases: each is named in
// manifest.json ("data") or by an exercise module together with the rule that
// checks it. A rule takes the file's text and { bytes, frames } and returns its
// faults. Property lists are read keeping each value's type, because the
// engine's reader asks for an integer or a real and gets nothing from the other.

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
const TOKEN = /<!--[\s\S]*?-->|<\?[\s\S]*?\?>|<!DOCTYPE[^>]*>|<(\/?)([A-Za-z]+)(?:\s[^>]*?)?(\/?)>|([^<]+)/y;
const LEAVES = new Set(['key', 'string', 'integer', 'real', 'date', 'data', 'true', 'false']);
const INTEGER = /^[+-]?\d+$/;
const REAL = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

function decode(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#\d+|[a-z]+);/g, (whole, name) => {
    if (name[0] === '#') return String.fromCodePoint(name[1] === 'x' ? parseInt(name.slice(2), 16) : +name.slice(1));
    if (!(name in ENTITIES)) throw new Error(`unknown entity ${whole}`);
    return ENTITIES[name];
  });
}

function tokens(text) {
  const out = [];
  TOKEN.lastIndex = 0;
  while (TOKEN.lastIndex < text.length) {
    const at = TOKEN.lastIndex;
    const m = TOKEN.exec(text);
    if (!m) throw new Error(`not XML at offset ${at}`);
    if (m[2]) out.push({ close: m[1] === '/', name: m[2], empty: m[3] === '/', at });
    else if (m[4] !== undefined) out.push({ text: m[4], blank: !m[4].trim(), at });
  }
  return out;
}

// An XML property list as { type, value }: dict values are Maps in file order.
export function readPlist(text) {
  const list = tokens(text);
  let i = 0;
  // Blanks between elements are layout; inside a leaf they are its text.
  const skipBlanks = () => {
    while (list[i]?.blank) i++;
    return list[i];
  };
  const next = () => {
    if (i >= list.length) throw new Error('ends early');
    return list[i++];
  };
  const closes = (name) => {
    const t = skipBlanks();
    if (!t?.close || t.name !== name) return false;
    i++;
    return true;
  };
  const expectClose = (name) => {
    skipBlanks();
    const t = next();
    if (!t.close || t.name !== name) throw new Error(`<${name}> at offset ${t.at} is not closed`);
  };
  const value = (isKey = false) => {
    skipBlanks();
    const t = next();
    if (t.text !== undefined || t.close || (t.name === 'key') !== isKey) {
      throw new Error(`a ${isKey ? '<key>' : 'value'} was expected at offset ${t.at}`);
    }
    if (t.name === 'dict') {
      const entries = new Map();
      if (t.empty) return { type: 'dict', value: entries };
      for (;;) {
        if (closes('dict')) return { type: 'dict', value: entries };
        const key = value(true);
        if (entries.has(key.value)) throw new Error(`key ${key.value} twice in one <dict>`);
        entries.set(key.value, value());
      }
    }
    if (t.name === 'array') {
      const items = [];
      if (t.empty) return { type: 'array', value: items };
      for (;;) {
        if (closes('array')) return { type: 'array', value: items };
        items.push(value());
      }
    }
    if (!LEAVES.has(t.name)) throw new Error(`<${t.name}> at offset ${t.at} is no property list element`);
    if (t.name === 'true' || t.name === 'false') {
      if (!t.empty) expectClose(t.name);
      return { type: 'boolean', value: t.name === 'true' };
    }
    let raw = '';
    if (!t.empty) {
      if (list[i]?.text !== undefined) raw = next().text;
      expectClose(t.name);
    }
    const content = decode(raw);
    if (t.name === 'integer' || t.name === 'real') {
      if (!(t.name === 'integer' ? INTEGER : REAL).test(content.trim())) throw new Error(`<${t.name}>${content}</${t.name}> is not a number`);
      return { type: t.name, value: Number(content) };
    }
    return { type: t.name, value: content };
  };
  skipBlanks();
  const root = next();
  if (root.name !== 'plist' || root.close || root.empty) throw new Error('the root element is not <plist>');
  const doc = value();
  expectClose('plist');
  if (skipBlanks()) throw new Error(`more after </plist> at offset ${list[i].at}`);
  return doc;
}

// Keys of a dict must be prefix1..prefixN (digits padded to `width`), as the
// readers form them with a counter and stop at the count of entries.
function numbered(node, prefix, width, at, fault) {
  if (node.type !== 'dict') return fault(`${at}: is a <${node.type}>, not a <dict>`), [];
  const keys = [...node.value.keys()];
  const want = keys.map((_, k) => prefix + String(k + 1).padStart(width, '0'));
  if (!keys.length) fault(`${at}: holds no ${prefix}`);
  else if (want.some((key) => !node.value.has(key))) {
    fault(`${at}: the keys must be ${want[0]} to ${want.at(-1)} without gaps; they are ${keys.join(', ')}`);
  }
  return want.filter((key) => node.value.has(key)).map((key) => [key, node.value.get(key)]);
}

// Where a figure of a pattern file stands on the 1920 x 1080 design screen:
// the dot (column i, row j) of a grid `spacing` apart lies at the window
// centre + (-100 - spacing i, 300 - spacing j), moved right by `dx` for a copy
// grid. Its box is the frame's size times its scale, widened to hold the
// turned picture, as the exercises hit-test it unturned and draw it turned.
export const PATTERN_SCREEN = { width: 1920, height: 1080, title: 120 };
export function figureBox({ name, scale, rotation, width: i, height: j }, frames, { spacing, dx = 0 }) {
  const f = frames.get(name);
  if (!f || !(f.sw > 0)) return null;
  const w = f.sw * scale, h = f.sh * scale;
  const a = (rotation * Math.PI) / 180, c = Math.abs(Math.cos(a)), s = Math.abs(Math.sin(a));
  const hx = Math.max(w, c * w + s * h) / 2, hy = Math.max(h, s * w + c * h) / 2;
  const x = PATTERN_SCREEN.width / 2 + dx - 100 - spacing * i, y = PATTERN_SCREEN.height / 2 + 300 - spacing * j;
  return [x - hx, y - hy, x + hx, y + hy];
}
const boxesMeet = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

// The layout faults of one pattern (figures as plain objects): each box in
// its half of the screen between `bottom` and the title bar, clear of the
// `clearOf` boxes of its place, no two boxes overlapping.
export function patternLayoutFaults(figures, frames, { spacing, places = [{ dx: 0 }], bottom = 0 }) {
  const faults = [];
  const half = PATTERN_SCREEN.width / 2, top = PATTERN_SCREEN.height - PATTERN_SCREEN.title;
  for (const place of places) {
    const boxes = figures.map((f) => figureBox(f, frames, { spacing, dx: place.dx }));
    const side = place.dx ? 'copy' : 'figure';
    boxes.forEach((b, k) => {
      if (!b) return;
      const at = `figure${k + 1}`;
      const round = (v) => Math.round(v);
      if (b[0] <= place.dx || b[2] >= place.dx + half || b[1] <= bottom || b[3] >= top) {
        faults.push(`${at}: its ${side} [${b.map(round).join(', ')}] leaves x ${place.dx} to ${place.dx + half}, y ${bottom} to ${top}`);
      }
      for (const c of place.clearOf ?? []) if (boxesMeet(b, c)) faults.push(`${at}: its ${side} covers [${c.join(', ')}]`);
      for (let m = 0; m < k; m++) if (boxes[m] && boxesMeet(boxes[m], b)) faults.push(`${at}: overlaps figure${m + 1}`);
    });
  }
  return faults;
}

// The pattern files: a root array of at least `sets` pattern sets, each a dict
// pattern01.., each pattern a dict figure1.., each figure a frame name, a real
// scale and rotation and integer grid column ("width") and row ("height").
// Options for a file an exercise plays: `counts` (per set, the figure counts
// its levels draw, each held by at least `perCount` patterns), `maxFigures`,
// `distinct` (no two figures of a pattern on one dot or of one frame: twins
// placed swapped read as wrong) and `layout` (patternLayoutFaults; `spacing`
// and `grid` may be lists, one per set).
function patterns({ sets = 1, grid = 8, counts, perCount = 1, maxFigures = 0, distinct = false, layout } = {}) {
  return (text, { frames }) => {
    let root;
    try {
      root = readPlist(text);
    } catch (e) {
      return [`not a property list (${e.message})`];
    }
    if (root.type !== 'array') return [`the root is a <${root.type}>, not an array of pattern sets`];
    const faults = [];
    const fault = (m) => faults.push(m);
    if (root.value.length < sets) fault(`${root.value.length} pattern sets; the readers need at least ${sets}`);
    root.value.forEach((set, s) => {
      const side = Array.isArray(grid) ? grid[s] ?? grid.at(-1) : grid;
      const held = new Map();
      for (const [patternKey, pattern] of numbered(set, 'pattern', 2, `set ${s}`, fault)) {
        const read = [];
        let whole = true;
        for (const [figureKey, figure] of numbered(pattern, 'figure', 1, `set ${s}: ${patternKey}`, fault)) {
          const at = `set ${s}: ${patternKey}: ${figureKey}`;
          if (figure.type !== 'dict') {
            fault(`${at}: is a <${figure.type}>, not a <dict>`);
            whole = false;
            continue;
          }
          const member = (key, type) => {
            const v = figure.value.get(key);
            if (!v) fault(`${at}: ${key} missing`);
            else if (v.type !== type) fault(`${at}: ${key} is a <${v.type}>, not a <${type}>`);
            else return v.value;
            whole = false;
            return undefined;
          };
          const name = member('name', 'string');
          if (name !== undefined && !frames.has(name)) fault(`${at}: name ${name} is a frame of no atlas`);
          const scale = member('scale', 'real');
          if (scale !== undefined && !(scale > 0)) fault(`${at}: scale ${scale} is not above 0`);
          const rotation = member('rotation', 'real');
          const cells = ['width', 'height'].map((key) => {
            const cell = member(key, 'integer');
            if (cell !== undefined && (cell < 0 || cell >= side)) fault(`${at}: ${key} ${cell} is outside the grid's 0 to ${side - 1}`);
            return cell;
          });
          read.push({ name, scale, rotation, width: cells[0], height: cells[1] });
        }
        const at = `set ${s}: ${patternKey}`;
        if (maxFigures && read.length > maxFigures) fault(`${at}: ${read.length} figures; at most ${maxFigures}`);
        held.set(read.length, (held.get(read.length) ?? 0) + 1);
        if (distinct) {
          const dots = new Set(), names = new Set();
          read.forEach((f, k) => {
            const dot = `${f.width},${f.height}`;
            if (dots.has(dot)) fault(`${at}: figure${k + 1}: a second figure on the dot ${dot}`);
            if (names.has(f.name)) fault(`${at}: figure${k + 1}: a second figure of ${f.name}`);
            dots.add(dot);
            names.add(f.name);
          });
        }
        if (layout && whole) {
          const spacing = Array.isArray(layout.spacing) ? layout.spacing[s] : layout.spacing;
          for (const m of patternLayoutFaults(read, frames, { ...layout, spacing })) fault(`${at}: ${m}`);
        }
      }
      for (const n of counts?.[s] ?? []) {
        const have = held.get(n) ?? 0;
        if (have < perCount) fault(`set ${s}: ${have} patterns of ${n} figures; the levels need at least ${perCount}`);
      }
      const wanted = new Set(counts?.[s] ?? []);
      for (const [n, k] of held) if (counts && !wanted.has(n)) fault(`set ${s}: ${k} patterns of ${n} figures, a count no level of it draws`);
    });
    return faults;
  };
}

export const DATA_RULES = { patterns };

// A check as a module or the manifest gives it: a function, or { rule, ...options }.
export function dataCheck(check, where) {
  if (typeof check === 'function') return check;
  const rule = check && DATA_RULES[check.rule];
  if (!rule) throw new Error(`${where}: the check is neither a function nor { rule } of ${Object.keys(DATA_RULES).join(', ')}`);
  const { rule: _, ...options } = check;
  return rule(options);
}
