#pragma once
// The game's sounds, synthesised in code so no audio files ship. Deterministic: the
// same kind always gives the same samples. EngineHum and Siren are built to loop
// without a seam; TyreSkid is looped while the tyres skid; the others are one-shots
// that fade out to silence.
#include <memory>

#include "platform/audio/SoundClip.h"

namespace kl {

enum class GeneratedSound { EngineHum, Click, Coin, Siren, StarChime, CrashThud, TyreSkid };

inline constexpr int kGeneratedSampleRate = 44100;

SoundClip GenerateSound(GeneratedSound kind);

// The same clip, made once per kind and shared: scenes ask for them every time they
// are built, and synthesis is not free. Any thread; a clip being made by
// PrepareSharedSounds is waited for.
std::shared_ptr<const SoundClip> SharedSound(GeneratedSound kind);

// Starts making every shared clip on a worker thread and returns at once, so the first
// scene that asks for them (a level, its result panels) does not pay for the synthesis
// in its frame. The samples are the same as made on demand. Once per run; later calls
// do nothing.
void PrepareSharedSounds();

}  // namespace kl
