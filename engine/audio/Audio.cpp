/*
 * Keeps the clips by name, owns the sound device and drives the sources that have voices. A source
 * enters sounding_ through listSounding when it starts a voice. From then on lateFrame advances
 * it, and changes of volume, mute and pause reach it through forEachSounding, until advance
 * reports that no voice is left. The listed_ flag on the source mirrors its place in that list,
 * and the two must change together.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFormat.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vx {
namespace {

bool isWav(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  // tolower is undefined for negative values, hence the unsigned char.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".wav";
}

}  // namespace

Audio::Audio(World& /*world*/) : backend_(std::make_unique<AudioBackend>()) {}

Audio::~Audio() = default;

// ---------------------------------------------------------------- clips

void Audio::addClip(AudioClip clip) {
  if (clip.empty()) {
    log::warn("audio: a clip without a name was not added");
    return;
  }
  auto it = clips_.find(clip.name);
  if (it != clips_.end() && it->second.path != clip.path)
    log::warn("audio: clip '", clip.name, "' from ", clip.path, " replaces the one from ", it->second.path);
  // The key is a copy of its own, since the clip that is moved into the map has to keep its name.
  std::string name = clip.name;
  clips_.insert_or_assign(std::move(name), std::move(clip));
}

int Audio::addFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && isWav(entry.path())) files.push_back(entry.path());
  if (ec) {
    log::warn("audio: cannot read the sound folder ", folder.string(), ": ", ec.message());
    return 0;
  }
  // Order also settles clashes: "a.WAV" sorts before "a.wav", both are named "a", and the later
  // one replaces the earlier.
  std::sort(files.begin(), files.end());  // the same order on every machine
  int added = 0;
  for (const auto& file : files) {
    std::string error;
    const auto format = readWavFile(file, error);
    if (!format) {
      log::warn("audio: skipped ", file.string(), ": ", error);
      continue;
    }
    addClip({file.stem().string(), format->duration(), file.string()});
    ++added;
  }
  return added;
}

// The pointer leads into the map. Adding other clips leaves it valid, but adding one of the same
// name changes what it points to.
const AudioClip* Audio::findClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

AudioClip Audio::clip(std::string_view name) const {
  if (const AudioClip* c = findClip(name)) return *c;
  if (reportedMissing_.emplace(name).second) log::warn("audio: no sound clip named '", name, "'; it plays silently");
  return {};
}

std::vector<std::string> Audio::clipNames() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

// ---------------------------------------------------------------- device and settings

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  // backend_ must not be null, because backend() dereferences it without a test.
  backend_ = backend ? std::move(backend) : std::make_unique<AudioBackend>();
}

std::unique_ptr<AudioBackend> Audio::releaseBackend() { return std::exchange(backend_, std::make_unique<AudioBackend>()); }

// With volume 0.5 and master volume 0.8 the device gets 0.4. Muting leaves masterVolume_ alone, so
// unmuting restores the level.
float Audio::output(float volume) const { return muted_ ? 0.0f : volume * masterVolume_; }

void Audio::setMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  // The device holds final volumes, so sounds already playing need theirs sent again.
  forEachSounding(&AudioSource::sendVolumes);
}

void Audio::setMuted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  forEachSounding(&AudioSource::sendVolumes);
}

void Audio::setPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  forEachSounding(paused ? &AudioSource::holdForDevice : &AudioSource::goOnForDevice);
}

// ---------------------------------------------------------------- clock

void Audio::listSounding(AudioSource& source) {
  // A second entry for the same source would advance its clock twice a frame.
  if (source.listed_) return;
  source.listed_ = true;
  sounding_.emplace_back(&source);
}

void Audio::forEachSounding(void (AudioSource::*action)()) {
  // The actions passed here must not start a voice: that could add to sounding_ during the loop.
  for (auto& ref : sounding_)
    if (AudioSource* s = ref.get()) (s->*action)();
}

void Audio::lateFrame(World& world) {
  // While paused the sources are still visited, with zero seconds, so those stopped in the
  // meantime leave the list.
  const double seconds = paused_ ? 0.0 : world.time().unscaledDeltaTime;
  const int64_t frame = world.time().frameCount;
  std::erase_if(sounding_, [seconds, frame](const Ref<AudioSource>& ref) {
    AudioSource* s = ref.get();
    if (!s) return true;
    if (s->advance(seconds, frame)) return false;
    // Cleared so that the next voice this source starts can list it again.
    s->listed_ = false;
    return true;
  });
}

}  // namespace vx
