// Every atlas the build writes: one entry per atlas, each frame one entry of
// its list (name, size, drawing). The frames the code needs are listed in
// manifest.json, which the checks hold the build to. Exercise modules add
// frames and atlases to these (lib/modules.mjs).
import { libraryFrames } from './art/library.mjs';
import { scale9Frames } from './art/scale9.mjs';
import { uiCommonsFrames } from './art/uicommons.mjs';
import { OBJECT_ATLASES, objectFrames } from './lib/content.mjs';

export function atlases(content) {
  return [
    { name: 'UICommons', frames: uiCommonsFrames },
    { name: 'scale9', frames: scale9Frames },
    { name: 'libraryAuxiliar', frames: libraryFrames },
    // Object pictures, placed by the table in content/objects.tsv; other frames of
    // these atlases go after the objects' own.
    ...OBJECT_ATLASES.map((name) => ({ name, frames: objectFrames(content, name) })),
  ];
}
