// Feedback sounds synthesised here and spoken feedback rendered with espeak-ng,
// both encoded to Ogg Vorbis with fixed stream serial numbers so that the
// same inputs give the same bytes. The exercise modules synthesise their
// sounds with the exported helpers: samples at RATE, from -1 to 1.
import { createHash } from 'node:crypto';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';

export const RATE = 44100;

function run(tool, args) {
  const r = spawnSync(tool, args, { encoding: 'utf8' });
  if (r.error) throw new Error(`${tool} could not run: ${r.error.message} (install the Debian package that provides it)`);
  if (r.status !== 0) throw new Error(`${tool} ${args.join(' ')} failed: ${r.stderr.trim()}`);
  return r.stdout;
}

// Deterministic noise source (mulberry32), also the pattern files' draws.
export function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export function buffer(seconds) {
  return new Float64Array(Math.round(seconds * RATE));
}

export function normalise(samples, peak = 0.89) {
  let max = 0;
  for (const s of samples) max = Math.max(max, Math.abs(s));
  if (max > 0) for (let i = 0; i < samples.length; i++) samples[i] *= peak / max;
  return samples;
}

// Short linear fades so no sound starts or stops with a click.
export function fade(samples, inSeconds, outSeconds) {
  const fin = Math.round(inSeconds * RATE), fout = Math.round(outSeconds * RATE);
  for (let i = 0; i < fin && i < samples.length; i++) samples[i] *= i / fin;
  for (let i = 0; i < fout && i < samples.length; i++) samples[samples.length - 1 - i] *= i / fout;
  return samples;
}

// A struck note: decaying partials with a slight stretch, as a string or bell has.
export function addNote(out, start, freq, { partials, length, stretch = 0, attack = 0.004, gain = 1 }) {
  const s0 = Math.round(start * RATE);
  const n = Math.min(out.length - s0, Math.round(length * RATE));
  for (const [k, amp, tau] of partials) {
    const f = freq * k * Math.sqrt(1 + stretch * k * k);
    if (f > RATE / 2.2) continue;
    const w = (2 * Math.PI * f) / RATE;
    const release = Math.round(0.02 * RATE); // ends the note without a click
    for (let i = 0; i < n; i++) {
      const t = i / RATE;
      const env = Math.min(1, t / attack, (n - i) / release) * Math.exp(-t / tau);
      out[s0 + i] += gain * amp * env * Math.sin(w * i);
    }
  }
}

const PIANO_PARTIALS = [
  [1, 1.0, 0.55], [2, 0.5, 0.38], [3, 0.28, 0.3], [4, 0.16, 0.24],
  [5, 0.09, 0.2], [6, 0.05, 0.16], [7, 0.03, 0.13], [8, 0.02, 0.1],
];

function piano(freq) {
  const out = buffer(1.0);
  addNote(out, 0, freq, { partials: PIANO_PARTIALS, length: 1.0, stretch: 0.0004, attack: 0.003 });
  // The felt hammer: a few milliseconds of soft noise.
  const rnd = random(Math.round(freq));
  let lp = 0;
  for (let i = 0; i < 0.012 * RATE; i++) {
    lp += 0.25 * (rnd() * 2 - 1 - lp);
    out[i] += 0.15 * lp * (1 - i / (0.012 * RATE));
  }
  return fade(normalise(out), 0.001, 0.06);
}

// Rising bell arpeggio: clear and friendly.
function success() {
  const out = buffer(0.7);
  const bell = [[1, 1.0, 0.22], [2, 0.35, 0.12], [3, 0.12, 0.08], [4.2, 0.06, 0.05]];
  [[0, 783.99], [0.08, 1046.5], [0.16, 1318.51]].forEach(([t, f]) =>
    addNote(out, t, f, { partials: bell, length: 0.7 - t, attack: 0.002 }));
  return fade(normalise(out), 0.001, 0.08);
}

function bell() {
  const out = buffer(1.6);
  const partials = [[1, 1.0, 0.7], [2.0, 0.5, 0.5], [2.76, 0.35, 0.35], [5.4, 0.18, 0.2], [8.93, 0.08, 0.12]];
  addNote(out, 0, 880, { partials, length: 1.6, attack: 0.001 });
  return fade(normalise(out, 0.85), 0.001, 0.2);
}

// Two soft falling tones: says "not that one" without scolding.
function fail() {
  const out = buffer(0.5);
  const soft = [[1, 1.0, 0.16], [3, 0.12, 0.1], [5, 0.04, 0.08]];
  addNote(out, 0, 392.0, { partials: soft, length: 0.22, attack: 0.01 });
  addNote(out, 0.18, 311.13, { partials: soft, length: 0.32, attack: 0.01 });
  return fade(normalise(out, 0.8), 0.002, 0.08);
}

// A page turning: noise through a band that sweeps upwards, in two flutters.
function paperFlip() {
  const out = buffer(0.32);
  const rnd = random(7);
  let x1 = 0, x2 = 0, y1 = 0, y2 = 0, soft = 0;
  for (let i = 0; i < out.length; i++) {
    const t = i / RATE;
    // Band-pass biquad whose centre sweeps from 1.8 to 7 kHz.
    const w = (2 * Math.PI * (1800 + 5200 * (t / 0.32))) / RATE;
    const alpha = Math.sin(w) / (2 * 1.4);
    const x = rnd() * 2 - 1;
    const y = (alpha * x - alpha * x2 + 2 * Math.cos(w) * y1 - (1 - alpha) * y2) / (1 + alpha);
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    const env = Math.exp(-(((t - 0.06) / 0.035) ** 2)) + 0.7 * Math.exp(-(((t - 0.16) / 0.05) ** 2));
    soft += 0.35 * (y - soft); // takes the hiss off the top
    out[i] = soft * env;
  }
  return fade(normalise(out, 0.7), 0.004, 0.05);
}

export const SOUNDS = [
  { file: 'sounds/general/ogg/success.ogg', make: success },
  { file: 'sounds/general/ogg/fail.ogg', make: fail },
  { file: 'sounds/general/ogg/paperFlip.ogg', make: paperFlip },
  // The four buttons of the tone-sequence game: a major chord, so any order sounds musical.
  { file: 'sounds/general/ogg/pianoA.ogg', make: () => piano(261.63) },
  { file: 'sounds/general/ogg/pianoB.ogg', make: () => piano(329.63) },
  { file: 'sounds/general/ogg/pianoC.ogg', make: () => piano(392.0) },
  { file: 'sounds/general/ogg/pianoD.ogg', make: () => piano(523.25) },
  // A hand bell: a clear strike that rings on, the signal to start or stop.
  { file: 'sounds/general/ogg/bell.ogg', make: bell },
];

export function wavBytes(samples, rate = RATE) {
  const data = Buffer.alloc(samples.length * 2);
  for (let i = 0; i < samples.length; i++) {
    const v = Math.max(-1, Math.min(1, samples[i]));
    data.writeInt16LE(Math.round(v * 32767), i * 2);
  }
  const head = Buffer.alloc(44);
  head.write('RIFF', 0, 'latin1');
  head.writeUInt32LE(36 + data.length, 4);
  head.write('WAVEfmt ', 8, 'latin1');
  head.writeUInt32LE(16, 16);
  head.writeUInt16LE(1, 20);
  head.writeUInt16LE(1, 22);
  head.writeUInt32LE(rate, 24);
  head.writeUInt32LE(rate * 2, 28);
  head.writeUInt16LE(2, 32);
  head.writeUInt16LE(16, 34);
  head.write('data', 36, 'latin1');
  head.writeUInt32LE(data.length, 40);
  return Buffer.concat([head, data]);
}

// The stream serial comes from the file's asset path, so it is fixed and differs between files.
export function oggSerial(assetPath) {
  return createHash('sha256').update(assetPath).digest().readUInt32BE(0) & 0x7fffffff;
}

export function encodeOgg(wavFile, oggFile, assetPath) {
  run('oggenc', ['-Q', '-q', '5', '--serial', String(oggSerial(assetPath)), '-o', oggFile, wavFile]);
}

// Speaks `text` with espeak-ng, trims the silence around it and evens the level.
// 140 words a minute, as the app speaks (app/host/SpeechSynth.h): patients in
// cognitive therapy follow calm speech better than espeak-ng's default 175.
export const WORDS_PER_MINUTE = 140;

export function speak(text, voice, wavFile, rawFile) {
  run('espeak-ng', ['-v', voice, '-s', String(WORDS_PER_MINUTE), '-p', '50', '-w', rawFile, text]);
  run('sox', ['-R', '-D', rawFile, '-r', '44100', '-b', '16', wavFile,
    'silence', '1', '0.02', '0.5%', 'reverse', 'silence', '1', '0.02', '0.5%', 'fade', 't', '0.04',
    'reverse', 'fade', 't', '0.01', 'norm', '-1', 'pad', '0.03', '0.06']);
}
