// labels: audio
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Audio/OutputSoundFile.hpp>

#include <orvik/core/LogManager.h>
#include <orvik/resources/ResourceManager.h>

#include "support/Engine.h"
#include "support/Wave.h"

namespace {

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Messages = std::vector<std::string>;
using ovtest::anyAudible;
using ovtest::waveSamples;

/// Points OpenAL Soft at a wave file of its own before any sound exists, writes a one-second
/// tone, and starts the engine headless.
class AudioTest : public ovtest::EngineTest {
 protected:
  // Runs before SetUp() starts the engine, because OpenAL Soft must find its configuration in the
  // environment when it is first used.
  AudioTest() {
    mix_path = dir.file("mix.wav");
    setenv("ALSOFT_CONF", ovtest::waveDeviceConfig(dir, mix_path).c_str(), 1);
    tone_path = dir.file("tone.wav");
    // 22050 samples at 22050 Hz in one channel last one second. At 440 Hz a cycle takes about 50
    // samples, and the peak of 12000 stays well inside the 16-bit range.
    std::vector<sf::Int16> tone(22050);
    for (size_t i = 0; i < tone.size(); i++)
      tone[i] = static_cast<sf::Int16>(12000 * std::sin(i * 2 * M_PI * 440 / 22050));
    sf::OutputSoundFile file;
    EXPECT_TRUE(file.openFromFile(tone_path, 22050, 1));
    // The wave file is completed when `file` is destroyed at the end of the constructor, before a
    // test loads it.
    file.write(tone.data(), tone.size());
  }

  void SetUp() override {
    ASSERT_EQ(startEngine(), 0);
    ov::LogManager::getInstance().setFlush(true);
  }

  // The mix is written in real time by the audio library, so the tests have to let real time pass.
  static void wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

  /// Samples mixed before `start` are silent and some mixed after it are not.
  void expectSilenceThenSound(const std::function<void()>& start) {
    // Gives the device time to write some silence. The number of samples then present is the
    // border between before and after.
    wait(300);
    size_t before = waveSamples(mix_path).size();
    ASSERT_GT(before, 0u) << "the mix is being written";
    // The mix may have grown since it was counted, so the check stops at `before`.
    EXPECT_FALSE(anyAudible(waveSamples(mix_path), 0, before));
    start();
    // Shorter than the one-second tone, yet long enough for part of it to reach the file.
    wait(600);
    std::vector<float> after = waveSamples(mix_path);
    EXPECT_TRUE(anyAudible(after, before, after.size()));
  }

  ov::ResourceManager& resources() { return ov::ResourceManager::getInstance(); }

  // The wave file that the configured device writes, read back to hear what was played.
  std::string mix_path;
  std::string tone_path;
};

TEST_F(AudioTest, PlayedSoundReachesTheMix) {
  ASSERT_EQ(resources().loadSound(tone_path, "hit"), 0);
  ov::Sound* hit = resources().getSound("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->getLabel(), "hit");
  expectSilenceThenSound([hit] { hit->play(false); });
}

TEST_F(AudioTest, PlayedMusicReachesTheMixAndStopsWithItsLines) {
  ASSERT_EQ(resources().loadMusic(tone_path, "tune"), 0);
  ov::Music* tune = resources().getMusic("tune");
  ASSERT_NE(tune, nullptr);
  // Raised before playing so that the music's own lines are in the log.
  ov::LogManager::getInstance().setLogLevel(5);
  expectSilenceThenSound([tune] { tune->play(true); });
  tune->pause();
  // The test never calls stop() itself: the "Stopping music." line comes from the shutdown, which
  // stops a paused piece as well.
  resources().shutDown();
  Messages all = log.messages();
  EXPECT_EQ(Messages(all.end() - 4, all.end()),
            (Messages{"Music::play(): Playing music.", "Music::pause(): Pausing music.",
                      "Music::stop(): Stopping music.", "RM::shutDown(): successfully stopped."}));
}

TEST_F(AudioTest, HoldsAHundredSoundsAndAFailedLoadLeavesItsSlotFree) {
  // The failed load comes first. If it used up a slot, the last of the hundred loads below would
  // be refused.
  std::string missing = dir.file("missing.wav");
  EXPECT_EQ(resources().loadSound(missing, "lost"), -1);
  EXPECT_EQ(log.messages().back(), "RM::loadSound(): Error! Cannot load sound from file '" + missing + "'.");
  // Sound 0 has an empty label and the other 99 share one, so neither an empty nor a repeated
  // label is refused, and each load takes a slot of its own.
  for (int i = 0; i < ov::MAX_SOUNDS; i++)
    ASSERT_EQ(resources().loadSound(tone_path, i == 0 ? "" : "same"), 0) << i;
  EXPECT_EQ(resources().loadSound(tone_path, "extra"), -1);
  EXPECT_EQ(log.messages().back(), "RM::loadSound(): Error! Unable to add more sounds (max is 100).");
  EXPECT_NE(resources().getSound(""), nullptr) << "an empty label is accepted for sounds";
  EXPECT_EQ(resources().getSound("lost"), nullptr);
  EXPECT_EQ(resources().getSound("same"), resources().getSound("same"));
  EXPECT_NE(resources().getSound("same"), resources().getSound(""));
}

TEST_F(AudioTest, HoldsFiftyMusicPiecesEachWithALabel) {
  std::string missing = dir.file("missing.ogg");
  // Both the file and the label are bad here. The message shows that the label is checked first.
  EXPECT_EQ(resources().loadMusic(missing, ""), -1);
  EXPECT_EQ(log.messages().back(), "RM::loadMusic(): Error! Must provide label for music.");
  EXPECT_EQ(resources().loadMusic(missing, "lost"), -1);
  EXPECT_EQ(log.messages().back(), "RM::loadmusic(): Error! Cannot load music from file '" + missing + "'.");
  ov::Music* first = nullptr;
  for (int i = 0; i < ov::MAX_MUSICS; i++) {
    // All fifty pieces share a label, and the lookup at the end must still return the first one,
    // at the address it had when it was the only piece.
    ASSERT_EQ(resources().loadMusic(tone_path, "tune"), 0) << i;
    if (i == 0)
      first = resources().getMusic("tune");
  }
  EXPECT_EQ(resources().loadMusic(tone_path, "extra"), -1);
  EXPECT_EQ(log.messages().back(), "RM::loadMusic(): Error! Unable to add more musics (max is 50).");
  EXPECT_EQ(resources().getMusic("tune"), first);
  EXPECT_EQ(resources().getMusic("lost"), nullptr);
}

/// The same engine on a machine without a sound device.
class NoAudioDeviceTest : public AudioTest {
 protected:
  // The base constructor has already written the tone and set its own configuration. This replaces
  // that setting before the engine starts.
  NoAudioDeviceTest() { setenv("ALSOFT_CONF", ovtest::missingDeviceConfig(dir).c_str(), 1); }

  void SetUp() override {
    // Capturing starts before the engine does, so that anything printed while the device is being
    // opened is caught too.
    testing::internal::CaptureStderr();
    AudioTest::SetUp();
  }
};

// Sound and music load as they would with a device (a file that does not decode still fails),
// playing them does nothing, and nothing reaches the terminal.
TEST_F(NoAudioDeviceTest, SoundsAndMusicLoadAndPlayQuietly) {
  // Keeps the first 2000 bytes of a file that holds over 44100, so the header is there but most of
  // the samples are not.
  std::string cut = dir.write("cut.wav", std::string(readBytes(tone_path), 0, 2000));
  EXPECT_EQ(resources().loadSound(tone_path, "hit"), 0);
  EXPECT_EQ(resources().loadSound(cut, "cut"), -1);
  EXPECT_EQ(resources().loadMusic(tone_path, "tune"), 0);
  EXPECT_EQ(resources().loadMusic(dir.file("missing.ogg"), "lost"), -1);
  ov::Sound* hit = resources().getSound("hit");
  ov::Music* tune = resources().getMusic("tune");
  ASSERT_NE(hit, nullptr);
  ASSERT_NE(tune, nullptr);
  // None of these calls has a device to act on. They must return without a crash or any output.
  hit->play(false);
  tune->play(true);
  tune->pause();
  tune->stop();
  hit->stop();
  // Shut down before the captured text is read, so that output from the shutdown would be noticed
  // as well.
  resources().shutDown();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The warning is given once at startup, not again for each sound or piece of music.
  EXPECT_EQ(log.count("RM::startUp(): Warning! No audio device can be opened: sound and music are off."), 1);
  EXPECT_EQ(log.count("RM::loadSound(): Error! Cannot load sound from file '" + cut + "'."), 1);
  EXPECT_EQ(
      log.count("RM::loadmusic(): Error! Cannot load music from file '" + dir.file("missing.ogg") + "'."), 1);
  // The audio library's own error texts must not end up in the log either.
  for (const std::string& message : log.messages()) {
    EXPECT_EQ(message.find("OpenAL call failed"), std::string::npos) << message;
    EXPECT_EQ(message.find("Failed to open the audio device"), std::string::npos) << message;
  }
  // The path was chosen by the base constructor, but the configuration naming it was replaced
  // before use.
  EXPECT_FALSE(std::ifstream(mix_path).good()) << "no device wrote a mix";
}

}  // namespace
