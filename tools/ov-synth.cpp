// Writes the battle game's sounds as 16-bit PCM mono WAV files into the folder
// given as the only argument: damage.wav, battlecomplete.wav, gameover.wav and
// gamestart.wav (the title tune, which loops without a seam). The output is the
// same on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

using Samples = std::vector<double>;

struct Note {
  int pitch;  // MIDI note number; 0 is a rest
  double beats;
};

// How a line of notes sounds: the tone's colour and decay, how long each note
// rings past its written length, and its loudness in the mix.
struct Voice {
  double brightness;
  double decay;
  double ring;
  double gain;
};

double frequency(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

size_t sampleCount(double seconds) { return static_cast<size_t>(seconds * RATE); }

double timeOf(size_t sample) { return static_cast<double>(sample) / RATE; }

// Rises over `attack` seconds, decays exponentially at `decay` per second and
// fades to silence over the last `release` seconds of `length`.
double envelope(double t, double length, double attack, double decay, double release) {
  double level = std::exp(-decay * t);
  if (t < attack)
    level *= t / attack;
  if (t > length - release)
    level *= std::max(0.0, (length - t) / release);
  return level;
}

// A tone whose harmonic n has the strength brightness^(n-1) / n.
Samples tone(double hz, double seconds, double brightness, double decay) {
  Samples out(sampleCount(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    double value = 0.0;
    double strength = 1.0;
    for (int n = 1; n <= 6 && hz * n < RATE / 2; ++n) {
      value += strength / n * std::sin(2.0 * PI * hz * n * t);
      strength *= brightness;
    }
    out[i] = value * envelope(t, seconds, 0.01, decay, 0.05);
  }
  return out;
}

// White noise from a fixed-seed xorshift generator, dulled by a one-pole low-pass.
Samples noise(double seconds, double smoothing, double decay) {
  Samples out(sampleCount(seconds));
  uint32_t state = 0x9E3779B9u;
  double filtered = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    double white = state / 2147483648.0 - 1.0;
    filtered += (white - filtered) * (1.0 - smoothing);
    out[i] = filtered * envelope(timeOf(i), seconds, 0.002, decay, 0.02);
  }
  return out;
}

// Adds `sound` into `into` from `seconds` on; with `wrap`, what runs past the
// end continues at the start, so a looping track has no seam.
void mix(Samples& into, const Samples& sound, double seconds, double gain, bool wrap = false) {
  size_t start = sampleCount(seconds);
  for (size_t i = 0; i < sound.size(); ++i) {
    size_t at = start + i;
    if (at >= into.size()) {
      if (!wrap)
        return;
      at %= into.size();
    }
    into[at] += sound[i] * gain;
  }
}

void play(Samples& into, const std::vector<Note>& notes, double beat, const Voice& voice, bool wrap = false) {
  double at = 0.0;
  for (const Note& note : notes) {
    double seconds = note.beats * beat + voice.ring;
    if (note.pitch > 0)
      mix(into, tone(frequency(note.pitch), seconds, voice.brightness, voice.decay), at, voice.gain, wrap);
    at += note.beats * beat;
  }
}

void normalize(Samples& samples, double peak) {
  double loudest = 0.0;
  for (double s : samples)
    loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0.0)
    for (double& s : samples)
      s *= peak / loudest;
}

void putLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::filesystem::path& path, const Samples& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out)
    return false;
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  putLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  putLittleEndian(out, 16, 4);  // format chunk size
  putLittleEndian(out, 1, 2);   // PCM
  putLittleEndian(out, 1, 2);   // mono
  putLittleEndian(out, RATE, 4);
  putLittleEndian(out, RATE * 2, 4);  // bytes per second
  putLittleEndian(out, 2, 2);         // bytes per sample frame
  putLittleEndian(out, 16, 2);        // bits per sample
  out.write("data", 4);
  putLittleEndian(out, dataBytes, 4);
  for (double s : samples) {
    auto level = static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
    putLittleEndian(out, static_cast<uint16_t>(level), 2);
  }
  return static_cast<bool>(out);
}

// A low thump that falls in pitch under a burst of dull noise.
Samples hit() {
  const double length = 0.3;
  Samples out(sampleCount(length));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    phase += 2.0 * PI * (45.0 + 110.0 * std::exp(-18.0 * t)) / RATE;
    out[i] = std::sin(phase) * envelope(t, length, 0.002, 11.0, 0.03);
  }
  mix(out, noise(0.18, 0.85, 22.0), 0.0, 0.9);
  normalize(out, 0.9);
  return out;
}

// Three quick rising notes, then a held C major chord.
Samples fanfare() {
  const double beat = 0.13;
  const Voice brass{0.75, 1.2, 0.15, 1.0};
  Samples out(sampleCount(9 * beat + brass.ring));
  play(out, {{67, 1}, {72, 1}, {76, 1}, {79, 6}}, beat, brass);
  play(out, {{0, 3}, {72, 6}}, beat, {0.7, 1.2, 0.15, 0.6});
  play(out, {{0, 3}, {76, 6}}, beat, {0.7, 1.2, 0.15, 0.5});
  normalize(out, 0.8);
  return out;
}

// A slow falling line in A minor over a low drone, ending on a tone that sinks
// an octave as it fades.
Samples lament() {
  const double beat = 0.42;
  Samples out(sampleCount(8 * beat + 0.2));
  play(out, {{76, 1}, {74, 1}, {72, 1}, {71, 1}, {69, 1.5}, {68, 0.5}}, beat, {0.35, 0.8, 0.2, 1.0});
  play(out, {{57, 8}}, beat, {0.3, 0.5, 0.0, 0.5});
  const double length = 2 * beat;
  const size_t start = sampleCount(6 * beat);
  double phase = 0.0;
  for (size_t i = 0; i < sampleCount(length); ++i) {
    double t = timeOf(i);
    phase += 2.0 * PI * frequency(69) * std::pow(2.0, -t / length) / RATE;
    out[start + i] += 0.8 * std::sin(phase) * envelope(t, length, 0.03, 1.0, 0.3);
  }
  normalize(out, 0.8);
  return out;
}

// Eight bars in A minor on a harp-like voice over a plucked bass. Every tail
// wraps round to the start, so the track loops cleanly.
Samples titleTune() {
  const double beat = 0.6;
  const std::vector<Note> melody = {
      {76, 1}, {74, 0.5}, {72, 0.5}, {74, 1}, {69, 1}, {72, 1},   {71, 0.5}, {69, 0.5},
      {67, 2}, {69, 1},   {72, 1},   {76, 1}, {79, 1}, {77, 1.5}, {76, 0.5}, {74, 2},
      {76, 1}, {74, 0.5}, {72, 0.5}, {74, 1}, {77, 1}, {76, 1},   {72, 1},   {69, 2},
      {71, 1}, {72, 0.5}, {74, 0.5}, {76, 1}, {68, 1}, {69, 3},   {64, 1},
  };
  const std::vector<Note> bass = {
      {45, 2}, {52, 2}, {43, 2}, {50, 2}, {45, 2}, {52, 2}, {50, 2}, {45, 2},
      {41, 2}, {48, 2}, {45, 2}, {52, 2}, {40, 2}, {47, 2}, {45, 2}, {52, 2},
  };
  Samples out(sampleCount(32 * beat));
  play(out, melody, beat, {0.45, 2.2, 0.6, 1.0}, true);
  play(out, bass, beat, {0.3, 1.5, 0.4, 0.7}, true);
  normalize(out, 0.7);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ov-synth FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::pair<const char*, Samples> sounds[] = {
      {"damage.wav", hit()},
      {"battlecomplete.wav", fanfare()},
      {"gameover.wav", lament()},
      {"gamestart.wav", titleTune()},
  };
  for (const auto& [name, samples] : sounds) {
    if (!writeWav(folder / name, samples)) {
      std::fprintf(stderr, "ov-synth: cannot write %s\n", (folder / name).string().c_str());
      return 1;
    }
  }
  return 0;
}
