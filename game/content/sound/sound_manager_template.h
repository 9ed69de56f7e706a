// The "SoundManager" template: the sound service with its clip table, five sources and their routing.
#pragma once

namespace game {

/// Registers the template the sound service is built from on first use (call once at start-up,
/// before anything asks for SoundManager::Instance()). Registering again replaces it.
void RegisterSoundManagerTemplate();

}  // namespace game
