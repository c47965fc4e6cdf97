#pragma once
#include <chrono>
#include <cstdint>

namespace plat::sound {

// The playback sinks of the audio server (PulseAudio, or PipeWire speaking its protocol); 0 when
// none answers within `patience`. Never starts a server.
int32_t audioServerSinks(std::chrono::milliseconds patience);

} // namespace plat::sound
