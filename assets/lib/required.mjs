// The list of what every run needs, written into the asset folder as
// required.json: the program checks it at start and refuses a folder that
// lacks any of it (the manifest itself stays with the build).
export function requiredAssets(manifest) {
  return {
    atlases: Object.fromEntries(manifest.everyRun.map((name) => [name, manifest.atlases[name]])),
    fonts: manifest.fonts,
    texts: Object.fromEntries(manifest.languages.map((lang) => [lang, `texts/${lang}.json`])),
  };
}
