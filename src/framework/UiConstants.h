#pragma once

#include "engine/Color3B.h"

// What every exercise screen shares: the palette, the fonts and the feedback
// sounds.
namespace framework::ui {

inline constexpr const char* kFontBold = "fonts/Aileron-Bold.otf";
inline constexpr const char* kFontSemiBold = "fonts/Aileron-SemiBold.otf";
inline constexpr const char* kFontRegular = "fonts/Aileron-Regular.otf";

inline constexpr const char* kSuccessSound = "sounds/general/ogg/success.ogg";
inline constexpr const char* kFailSound = "sounds/general/ogg/fail.ogg";
inline constexpr const char* kPageSound = "sounds/general/ogg/paperFlip.ogg";
inline constexpr const char* kPianoSounds[] = {"sounds/general/ogg/pianoA.ogg", "sounds/general/ogg/pianoB.ogg",
                                               "sounds/general/ogg/pianoC.ogg", "sounds/general/ogg/pianoD.ogg"};

// The sixteen colours of the palette, by use where the common screen uses them.
inline constexpr engine::Color3B kDarkGrey{63, 63, 63};
inline constexpr engine::Color3B kButtonRed{160, 17, 39};
inline constexpr engine::Color3B kFocusBlue{33, 150, 243};
inline constexpr engine::Color3B kSilver{180, 188, 193};
inline constexpr engine::Color3B kRose{174, 48, 71};
inline constexpr engine::Color3B kPink{204, 100, 120};
inline constexpr engine::Color3B kForest{35, 110, 32};
inline constexpr engine::Color3B kMoss{70, 123, 64};
inline constexpr engine::Color3B kSlate{95, 100, 117};
inline constexpr engine::Color3B kGreen{76, 175, 80};
inline constexpr engine::Color3B kBrown{121, 85, 72};
inline constexpr engine::Color3B kRed{244, 67, 54};
inline constexpr engine::Color3B kMagenta{233, 30, 99};
inline constexpr engine::Color3B kOrange{255, 152, 0};
inline constexpr engine::Color3B kYellow{255, 235, 59};
inline constexpr engine::Color3B kPurple{156, 39, 176};

inline constexpr engine::Color3B kBackground{240, 240, 240};
inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color3B kVeilGrey{166, 166, 166};
inline constexpr unsigned char kVeilOpacity = 200;
// A control shown while it cannot act is drawn faded to this.
inline constexpr unsigned char kDisabledOpacity = 90;

} // namespace framework::ui
