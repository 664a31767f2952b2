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

// The pattern files: a root array of at least `sets` pattern sets, each a dict
// pattern01.., each pattern a dict figure1.., each figure a frame name, a real
// scale and rotation and integer grid column ("width") and row ("height").
function patterns({ sets = 1, grid = 8 } = {}) {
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
      for (const [patternKey, pattern] of numbered(set, 'pattern', 2, `set ${s}`, fault)) {
        for (const [figureKey, figure] of numbered(pattern, 'figure', 1, `set ${s}: ${patternKey}`, fault)) {
          const at = `set ${s}: ${patternKey}: ${figureKey}`;
          if (figure.type !== 'dict') {
            fault(`${at}: is a <${figure.type}>, not a <dict>`);
            continue;
          }
          const member = (key, type) => {
            const v = figure.value.get(key);
            if (!v) fault(`${at}: ${key} missing`);
            else if (v.type !== type) fault(`${at}: ${key} is a <${v.type}>, not a <${type}>`);
            else return v.value;
            return undefined;
          };
          const name = member('name', 'string');
          if (name !== undefined && !frames.has(name)) fault(`${at}: name ${name} is a frame of no atlas`);
          const scale = member('scale', 'real');
          if (scale !== undefined && !(scale > 0)) fault(`${at}: scale ${scale} is not above 0`);
          member('rotation', 'real');
          for (const key of ['width', 'height']) {
            const cell = member(key, 'integer');
            if (cell !== undefined && (cell < 0 || cell >= grid)) fault(`${at}: ${key} ${cell} is outside the grid's 0 to ${grid - 1}`);
          }
        }
      }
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
