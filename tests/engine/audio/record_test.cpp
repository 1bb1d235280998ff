// Recording the mix to a WAV file: through the engine, and through the game's --audio-out.
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Wav.h"
#include "tests/engine/audio/Tone.h"
#include "tests/support/World.h"

namespace vt {
namespace {

// Plays known sine tones, records the mix to a WAV file, then reads that file back to measure
// pitch, length and loudness. The in-process tests set recordPath before open(), let the host run
// simulated time, and call closeRecording() before loadWav() reads the result. The game tests
// start the built binary through the shell and judge its exit status and the file it leaves. The
// last test uses only the WAV writer and parser.
class RecordTest : public test::WorldTest {};

TEST_F(RecordTest, MixOfEachFrameLandsInTheFileAtTheRightPitchAndLength) {
  std::string path = test::outputPath("record_test.wav");
  AudioSettings s;
  s.recordPath = path;
  AudioSystem& audio = world.ensureSystem<AudioSystem>();
  ASSERT_TRUE(audio.open(s));
  auto* src = world.createObject("tone")->addComponent<AudioSource>(test::sineClip(440, 1.0f));
  src->play();
  host.seconds(1.5);
  audio.closeRecording();

  auto clip = AudioClip::loadWav(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 48000);
  EXPECT_NEAR(clip->length(), 1.5f, 1e-3f);
  // The window ends at 0.9, before the one-second tone stops, so the silence after it can't lower
  // the crossing count.
  EXPECT_NEAR(test::zeroCrossingHz(*clip, 0.1, 0.9), 440.0, 0.5);
  // After the one-second clip the recording is silent.
  int loud = 0;
  // Samples are interleaved stereo, so 1.1 s is frame 52800 and index 105600. The cast comes
  // before the doubling, which keeps the start on a left sample.
  for (size_t i = static_cast<size_t>(1.1 * 48000) * 2; i < clip->samples().size(); ++i) loud += std::abs(clip->samples()[i]) > 30;
  EXPECT_EQ(loud, 0);
}

TEST_F(RecordTest, PlacedSourceIsHeardFromItsSideOfTheListener) {
  std::string path = test::outputPath("record_sides.wav");
  AudioSettings s;
  s.recordPath = path;
  AudioSystem& audio = world.ensureSystem<AudioSystem>();
  ASSERT_TRUE(audio.open(s));
  Object* ears = world.createObject("Main Camera");
  ears->addComponent<AudioListener>();
  ears->setRotation(math::euler(0, 90, 0));  // facing +x: a source at +z is on the listener's left
  Object* speaker = world.createObject("speaker");
  speaker->setPosition({0, 0, 3});
  auto* src = speaker->addComponent<AudioSource>(test::sineClip(300, 1.0f));
  src->spatialBlend = 1;
  src->play();
  host.seconds(0.5);
  audio.closeRecording();
  auto clip = AudioClip::loadWav(path);
  ASSERT_TRUE(clip);
  double left = 0, right = 0;
  // Frame 4800 is 0.1 s in at 48 kHz, so the onset stays out of both sums.
  for (size_t f = 4800; f < clip->frames(); ++f) {
    left += std::abs(clip->samples()[f * 2]);
    right += std::abs(clip->samples()[f * 2 + 1]);
  }
  // A factor of two, not just louder, so a nearly centred mix fails too.
  EXPECT_GT(left, right * 2) << "left " << left << " right " << right;
}

TEST(AudioOut, GameRecordsTheSynthesisedReferenceToneAt440Hz) {
  std::string wav = test::outputPath("audio_out_tone.wav");
  std::string script = test::outputPath("audio_out_tone.vts");
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the game opens it.
  std::ofstream(script) << "expect log \"sound check ready\"\naudio play tone440\nseconds 1.5\n";
  // Without this, a WAV left by an earlier run could pass for the output of a game that wrote
  // nothing.
  std::remove(wav.c_str());
  std::string cmd = std::string(VOIDTREK_BINARY) + " --scene soundCheck --script " + script + " --audio-out " + wav +
                    " --data-dir " + test::outputPath("audio_out_data") + " 2>" + test::outputPath("audio_out.err");
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto clip = AudioClip::loadWav(wav);
  ASSERT_TRUE(clip);
  // The tolerance of 20 ms is a little more than one frame at 60 Hz.
  EXPECT_NEAR(clip->length(), 1.5f, 0.02f);
  EXPECT_NEAR(test::zeroCrossingHz(*clip, 0.2, 1.2), 440.0, 0.5);
}

TEST(AudioOut, UnwritableRecordingIsABadArgument) {
  std::string cmd = std::string(VOIDTREK_BINARY) + " --headless --frames 1 --audio-out /no/such/dir/x.wav 2>/dev/null";
  int rc = std::system(cmd.c_str());
  // std::system returns a wait status, and WEXITSTATUS means something only when WIFEXITED holds.
  EXPECT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 2);
}

TEST(Wav, RoundTripsAndRejectsMalformedFilesWithAReason) {
  std::string path = test::outputPath("roundtrip.wav");
  {
    // The inner scope ends the writer's life before the file is read back.
    WavWriter w;
    ASSERT_TRUE(w.open(path, 1, 22050));
    const int16_t s[4] = {0, 1000, -1000, 32767};
    w.write(s, 4);
  }
  auto clip = AudioClip::loadWav(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_THAT(clip->samples(), ::testing::ElementsAre(0, 1000, -1000, 32767));

  Log::setEcho(false);
  // The explicit length is needed because the bytes contain zeros, where a plain C string would
  // end.
  std::string fmt8 = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x44\xac\0\0\x01\0\x08\0", 36);
  struct Case {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"hello", "is not a WAV file"},
      {std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22), "format chunk is cut short"},
      {std::string("RIFF\0\0\0\0WAVEdata\x04\0\0\0\0\0\0\0", 24), "before the format chunk"},
      {fmt8.substr(0, 34) + std::string("\x0c\0data\0\0\0\0", 10), "unsupported encoding"},
      {fmt8, "no sample data"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty log, so a message from the case before can't satisfy the
    // searches from 0.
    Log::clear();
    EXPECT_EQ(parseWav(c.bytes, "bad.wav"), nullptr) << c.says;
    EXPECT_GE(Log::findSince(0, c.says), 0) << c.says;
    EXPECT_GE(Log::findSince(0, "bad.wav"), 0) << "names the file";
  }
  // The chunk announces 16 bytes but only two follow. At one byte per mono frame, that leaves two
  // frames.
  auto cut = parseWav(fmt8 + std::string("data\x10\0\0\0\x80\x90", 10), "short.wav");
  ASSERT_TRUE(cut) << "a truncated data chunk keeps what is there";
  EXPECT_EQ(cut->frames(), 2u);
  EXPECT_EQ(AudioClip::loadWav("/no/such/file.wav"), nullptr);
}

}  // namespace
}  // namespace vt
