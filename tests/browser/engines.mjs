// Checks the Node.js that runs this against the engine ranges of every package
// in a package-lock.json, so an npm pin that needs a newer Node.js stops the
// browser test with one line instead of failing deep inside it.
//   node engines.mjs package-lock.json
// Ranges are npm's: alternatives joined by "||", each a set of comparators
// (>=, >, <=, <, =, ^, ~, x wildcards, "a - b").
import { readFileSync } from 'node:fs';

const parse = (v) => v.replace(/^v/, '').split('-')[0].split('.').map((p) => (/^\d+$/.test(p) ? Number(p) : null));
const cmp = (a, b) => {
  for (let i = 0; i < 3; i++) {
    const d = (a[i] ?? 0) - (b[i] ?? 0);
    if (d) return d;
  }
  return 0;
};
// The lowest version a partial one stands for and the first one past it: "18" is [18.0.0, 19.0.0).
function span(v) {
  const p = parse(v);
  const n = p.findIndex((x) => x === null);
  const given = n < 0 ? p.length : n;
  const low = [0, 1, 2].map((i) => (i < given ? p[i] : 0));
  if (given >= 3) return { low, next: null };
  const next = [0, 1, 2].map((i) => (i < given - 1 ? p[i] : i === given - 1 ? p[i] + 1 : 0));
  return { low, next: given === 0 ? null : next, any: given === 0 };
}
function satisfies(version, comparator) {
  const m = comparator.match(/^(>=|<=|>|<|=|\^|~)?\s*v?([\dx*X.]+)$/);
  if (!m) return null;
  const [, op = '=', v] = m;
  const s = span(v);
  if (s.any) return true;
  const c = cmp(version, s.low);
  switch (op) {
    case '>=': return c >= 0;
    case '>': return s.next ? cmp(version, s.next) >= 0 : c > 0;
    case '<': return c < 0;
    case '<=': return s.next ? cmp(version, s.next) < 0 : c <= 0;
    case '=': return c >= 0 && (s.next ? cmp(version, s.next) < 0 : c === 0);
    case '^': {
      const i = s.low.findIndex((x, k) => x !== 0 || k === 2);
      const top = s.low.map((x, k) => (k < i ? x : k === i ? x + 1 : 0));
      return c >= 0 && cmp(version, top) < 0;
    }
    case '~': {
      const top = s.next && parse(v).length < 3 ? s.next : [s.low[0], s.low[1] + 1, 0];
      return c >= 0 && cmp(version, top) < 0;
    }
  }
  return null;
}
function inRange(version, range) {
  return range.split('||').some((alt) => {
    const hyphen = alt.trim().match(/^(\S+)\s+-\s+(\S+)$/);
    const parts = hyphen ? [`>=${hyphen[1]}`, `<=${hyphen[2]}`] : alt.trim().replace(/(>=|<=|>|<|=|\^|~)\s+/g, '$1').split(/\s+/);
    return parts.filter(Boolean).every((c) => satisfies(version, c) === true);
  });
}

const lock = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const version = parse(process.version);
const refused = Object.entries(lock.packages || {})
  .filter(([, p]) => p.engines && typeof p.engines.node === 'string' && !inRange(version, p.engines.node))
  .map(([name, p]) => `${name.replace(/^.*node_modules\//, '')} ${p.version} needs Node.js ${p.engines.node}`);
if (refused.length) {
  console.error(`browser test: Node.js ${process.version} is too old for the pinned npm packages (${refused.join('; ')})`);
  process.exit(1);
}
