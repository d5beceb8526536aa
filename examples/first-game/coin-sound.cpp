// Writes the sound of a coin, two short rising notes, to the WAV file named.
#include <cmath>
#include <cstdio>
#include <vector>

#include <SFML/Audio/OutputSoundFile.hpp>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: coin-sound FILE.wav\n");
    return 1;
  }
  const unsigned RATE = 44100;
  const unsigned NOTE = RATE / 10;  // a tenth of a second
  const double TWO_PI = 6.283185307179586;
  std::vector<sf::Int16> samples;
  for (double pitch : {988.0, 1319.0})
    for (unsigned i = 0; i < NOTE; i++) {
      double fading = 1.0 - static_cast<double>(i) / NOTE;
      samples.push_back(static_cast<sf::Int16>(12000 * fading * std::sin(TWO_PI * pitch * i / RATE)));
    }
  sf::OutputSoundFile file;
  if (!file.openFromFile(argv[1], RATE, 1))
    return 1;
  file.write(samples.data(), samples.size());
  return 0;
}
