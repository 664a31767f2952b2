// Frames of the common exercise screen: watermark, title bar, pause button,
// pause panel background and the arrow that slides the panel away.
import { frame, rgb } from './common.mjs';

const RED = [160, 17, 39];
const NAVY_TOP = [38, 56, 100];
const NAVY_BOTTOM = [24, 36, 70];
const PANEL = [84, 89, 104];
const PANEL_EDGE = [228, 231, 237];

// Drawn white: the screen tints it (63,63,63) at a low opacity.
// The mark keeps to the upper left of its frame: placed where the screens put
// the frame (its centre three quarters of its scaled width in from the right
// edge, five eighths of its scaled height up), it stays clear of the panels
// and the button down the right side and of the touch-to-continue strip at
// the bottom (manifest.json "watermark" holds the check to this).
function watermark() {
  // A leaf whose veins curl like the folds of a brain, beside the name.
  const leaf = 'M22,118 C14,62 50,12 124,10 C126,82 86,122 22,118 Z';
  const veins = [
    'M28,112 C54,86 80,58 112,22',
    'M44,94 C40,78 42,64 52,52',
    'M44,94 C60,96 74,92 86,84',
    'M66,70 C62,56 66,42 76,34',
    'M66,70 C80,72 92,66 102,56',
    'M88,46 C88,38 92,30 98,26',
  ];
  return `
    <defs><mask id="cut" maskUnits="userSpaceOnUse" x="0" y="0" width="140" height="140">
      <path d="${leaf}" fill="#fff"/>
      <g fill="none" stroke="#000" stroke-width="6" stroke-linecap="round">${veins.map((d) => `<path d="${d}"/>`).join('')}</g>
    </mask></defs>
    <g transform="translate(2,1) scale(0.54)">
      <path d="${leaf}" fill="#fff" mask="url(#cut)"/>
      <path d="M28,112 C22,120 18,126 12,130" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>
    </g>
    <text x="74" y="58" font-family="Aileron" font-weight="700" font-size="50" fill="#fff">Velkora</text>`;
}

function titleBar(w, h) {
  return `
    <defs>
      <linearGradient id="band" x1="0" y1="0" x2="0" y2="1">
        <stop offset="0" stop-color="${rgb(NAVY_TOP)}"/><stop offset="1" stop-color="${rgb(NAVY_BOTTOM)}"/>
      </linearGradient>
    </defs>
    <rect width="${w}" height="${h}" fill="url(#band)"/>
    <path d="M${w - 520},0 L${w},0 L${w},${h - 8} L${w - 640},${h - 8} Z" fill="#fff" fill-opacity="0.05"/>
    <path d="M0,0 L160,0 L100,${h - 8} L0,${h - 8} Z" fill="#fff" fill-opacity="0.04"/>
    <rect y="${h - 8}" width="${w}" height="8" fill="${rgb(RED)}"/>`;
}

function pauseButton() {
  return `
    <defs><radialGradient id="face" cx="0.4" cy="0.35" r="0.7">
      <stop offset="0" stop-color="rgb(196,40,62)"/><stop offset="1" stop-color="${rgb(RED)}"/>
    </radialGradient></defs>
    <circle cx="50" cy="50" r="45" fill="url(#face)" stroke="#fff" stroke-width="6"/>
    <rect x="33" y="29" width="12" height="42" rx="3" fill="#fff"/>
    <rect x="55" y="29" width="12" height="42" rx="3" fill="#fff"/>`;
}

// Nine-slice source: corners, edges and centre are the thirds, so each third
// must be uniform along the direction it is stretched in.
function panelBackground(size) {
  const r = 40;
  return `<rect x="2" y="2" width="${size - 4}" height="${size - 4}" rx="${r}" fill="${rgb(PANEL)}" stroke="${rgb(PANEL_EDGE)}" stroke-width="4"/>`;
}

function slideArrow() {
  return `
    <circle cx="40" cy="40" r="36" fill="${rgb(RED)}" stroke="#fff" stroke-width="4"/>
    <path d="M20,40 H46" stroke="#fff" stroke-width="9" stroke-linecap="round"/>
    <path d="M40,22 L60,40 L40,58 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>`;
}

export const uiCommonsFrames = [
  frame('marca_agua.png', 380, 140, watermark, { preview: { tints: [[63, 63, 63]], opacity: 30 / 255 } }),
  frame('title.png', 1920, 120, () => titleBar(1920, 120)),
  frame('btPauseOff.png', 100, 100, pauseButton),
  frame('grayBackground.9.png', 150, 150, () => panelBackground(150)),
  frame('movePauseArrow.png', 80, 80, slideArrow),
];
