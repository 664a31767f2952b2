#!/usr/bin/env node
// Renders the short instrument phrases of the instrument-sequence exercise
// into assets/recordings/<instrument>.ogg, which the asset build takes as they
// are (assets/exercises/MemoryLP2.mjs). Run by hand when a phrase changes:
//
//   apt-get install fluidsynth fluid-soundfont-gm sox vorbis-tools
//   node tools/render-instruments.mjs
//
// Each phrase is written here as notes, played through the Fluid R3 General
// MIDI sound bank (MIT licence, Debian's fluid-soundfont-gm), trimmed, and
// brought to the same loudness so that no instrument stands out by volume.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const OUT = path.join(ROOT, 'assets', 'recordings');
const BANK = '/usr/share/sounds/sf2/FluidR3_GM.sf2';
const TICKS = 480; // per beat; 120 beats a minute, so a beat is 0.5 s
const RATE = 44100;
// Loudness every phrase is brought to (RMS over its sounding part, dBFS),
// never past a peak of -1 dBFS.
const TARGET_RMS_DB = -18;
const PEAK_DB = -1;

// [start beat, length in beats, MIDI note, velocity]
const chord = (at, len, notes, vel = 90, spread = 0) => notes.map((n, i) => [at + i * spread, len, n, vel]);

const PHRASES = [
  // A side drum, as the picture shows: single strokes, a roll, an accent.
  { name: 'tambor', channel: 9, program: 0, notes: [
    [0, 0.5, 38, 110], [0.5, 0.5, 38, 100], [1, 0.25, 38, 105], [1.25, 0.25, 38, 100], [1.5, 0.5, 38, 110],
    ...Array.from({ length: 12 }, (_, i) => [2 + i / 12, 1 / 12, 38, 70 + i * 3]),
    [3, 1, 38, 120],
  ] },
  // A clean electric guitar, as the picture shows: a strummed E major chord,
  // picked notes, a last strum.
  { name: 'guitarra', channel: 0, program: 27, notes: [
    ...chord(0, 1, [40, 47, 52, 56, 59, 64], 95, 0.04),
    [1, 0.5, 52, 90], [1.5, 0.5, 56, 90], [2, 0.5, 59, 90], [2.5, 0.5, 64, 90],
    ...chord(3, 2, [40, 47, 52, 56, 59, 64], 100, 0.04),
  ] },
  // A piano: a rising broken chord, then the chord held.
  { name: 'piano', channel: 0, program: 0, notes: [
    [0, 0.5, 60, 90], [0.5, 0.5, 64, 90], [1, 0.5, 67, 90],
    ...chord(1.5, 2.5, [48, 60, 64, 67, 72], 95),
  ] },
  // A violin: a slow bowed tune.
  { name: 'violin', channel: 0, program: 40, notes: [
    [0, 1, 67, 100], [1, 1, 74, 100], [2, 0.5, 71, 100], [2.5, 0.5, 72, 100], [3, 1.6, 74, 105],
  ] },
  // A flute: a quick rising run and a held note.
  { name: 'flauta', channel: 0, program: 73, notes: [
    [0, 0.5, 74, 100], [0.5, 0.5, 76, 100], [1, 0.5, 78, 100], [1.5, 0.5, 79, 100], [2, 2, 81, 105],
  ] },
  // A trumpet: a fanfare.
  { name: 'trompeta', channel: 0, program: 56, notes: [
    [0, 0.33, 67, 105], [0.33, 0.33, 72, 105], [0.66, 0.34, 76, 105], [1, 1, 79, 110],
    [2, 0.5, 76, 105], [2.5, 1.5, 79, 112],
  ] },
  // A harmonica: chords breathed in and out, as the instrument plays them.
  { name: 'armonica', channel: 0, program: 22, notes: [
    ...chord(0, 1, [72, 76], 100), ...chord(1, 0.5, [74, 77], 100), ...chord(1.5, 0.5, [72, 76], 100),
    ...chord(2, 0.5, [71, 74], 100), ...chord(2.5, 1.5, [72, 76, 79], 105),
  ] },
  // An accordion: a waltz, bass and chord under a tune.
  { name: 'acordeon', channel: 0, program: 21, notes: [
    [0, 1, 48, 95], ...chord(1, 1, [64, 67], 85), ...chord(2, 1, [64, 67], 85),
    [3, 1, 43, 95], ...chord(4, 1, [62, 65, 67], 85),
    [0, 1.5, 76, 100], [1.5, 0.5, 74, 100], [2, 1, 72, 100], [3, 2, 74, 100],
  ] },
];

function varLen(n) {
  const bytes = [n & 0x7f];
  while ((n >>= 7)) bytes.unshift((n & 0x7f) | 0x80);
  return bytes;
}

function midi({ channel, program, notes }) {
  const events = [];
  for (const [at, len, note, vel] of notes) {
    events.push([Math.round(at * TICKS), 0x90 | channel, note, vel]);
    events.push([Math.round((at + len) * TICKS), 0x80 | channel, note, 0]);
  }
  // Note-offs first where times meet, so a repeated note sounds again.
  events.sort((a, b) => a[0] - b[0] || (a[1] & 0xf0) - (b[1] & 0xf0));
  const track = [0, 0xff, 0x51, 3, 0x07, 0xa1, 0x20, 0, 0xc0 | channel, program];
  let last = 0;
  for (const [t, status, a, b] of events) {
    track.push(...varLen(t - last), status, a, b);
    last = t;
  }
  track.push(...varLen(TICKS), 0xff, 0x2f, 0);
  const u32 = (n) => [(n >>> 24) & 255, (n >>> 16) & 255, (n >>> 8) & 255, n & 255];
  return Buffer.from([
    ...Buffer.from('MThd'), ...u32(6), 0, 0, 0, 1, TICKS >> 8, TICKS & 255,
    ...Buffer.from('MTrk'), ...u32(track.length), ...track,
  ]);
}

function run(tool, args) {
  const r = spawnSync(tool, args, { encoding: 'buffer', maxBuffer: 64 << 20 });
  if (r.error || r.status !== 0) throw new Error(`${tool} ${args.join(' ')}: ${r.error?.message ?? r.stderr.toString()}`);
  return r.stdout;
}

function samplesOf(file) {
  const raw = run('sox', [file, '-t', 'f32', '-c', '1', '-r', String(RATE), '-']);
  return new Float32Array(raw.buffer, raw.byteOffset, raw.length / 4);
}

function level(samples) {
  let peak = 0, sum = 0, n = 0;
  for (const s of samples) {
    peak = Math.max(peak, Math.abs(s));
    if (Math.abs(s) > 0.01) {
      sum += s * s;
      n++;
    }
  }
  return { peak, rms: Math.sqrt(sum / Math.max(1, n)) };
}

fs.mkdirSync(OUT, { recursive: true });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'instruments-'));
for (const phrase of PHRASES) {
  const mid = path.join(work, `${phrase.name}.mid`);
  const wav = path.join(work, `${phrase.name}.wav`);
  const trimmed = path.join(work, `${phrase.name}-trimmed.wav`);
  fs.writeFileSync(mid, midi(phrase));
  run('fluidsynth', ['-q', '-n', '-i', '-g', '0.6', '-r', String(RATE), '-F', wav, BANK, mid]);
  // Silence off both ends, a short fade in and a gentle fade at the tail.
  run('sox', [wav, '-c', '1', trimmed, 'silence', '1', '0.01', '0.2%', 'reverse', 'silence', '1', '0.01', '0.2%',
    'fade', 't', '0.35', 'reverse', 'fade', 't', '0.005']);
  const { peak, rms } = level(samplesOf(trimmed));
  const gainDb = Math.min(TARGET_RMS_DB - 20 * Math.log10(rms), PEAK_DB - 20 * Math.log10(peak));
  const out = path.join(OUT, `${phrase.name}.ogg`);
  run('sox', [trimmed, '-C', '6', out, 'gain', gainDb.toFixed(2)]);
  const seconds = parseFloat(run('soxi', ['-D', out]).toString());
  console.log(`${phrase.name}: ${seconds.toFixed(2)} s, gain ${gainDb.toFixed(1)} dB`);
}
fs.rmSync(work, { recursive: true, force: true });
