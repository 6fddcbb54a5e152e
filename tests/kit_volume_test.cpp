// The player's volume: a master gain on the device's output in even steps, mute that keeps the
// level, and the music's and the effects' shares, each for the sounds loaded into its group.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/KitDesktop.h"
#include "kit/audio/MasterVolume.h"
#include "kit/audio/Mixer.h"

namespace {

using namespace kit::audio;

int16_t Scaled(int16_t sample) {
    int16_t s = sample;
    ApplyMasterVolume(&s, 1);
    return s;
}

TEST(KitVolume, MasterStepsAreEvenAndMuteKeepsTheLevel) {
    KitSetMasterVolume(100, false);
    EXPECT_EQ(Scaled(-32768), -32768) << "full volume leaves the mix as it is";
    KitSetMasterVolume(90, false);
    const double ratio90 = Scaled(20000) / 20000.0;
    KitSetMasterVolume(80, false);
    const double ratio80 = Scaled(20000) / 20000.0;
    EXPECT_NEAR(20 * std::log10(ratio90), -4.0, 0.05);
    EXPECT_NEAR(20 * std::log10(ratio80 / ratio90), -4.0, 0.05) << "every step is as loud a change";

    KitSetMasterVolume(80, true);
    EXPECT_EQ(Scaled(20000), 0);
    int level = 0;
    bool muted = false;
    KitGetMasterVolume(&level, &muted);
    EXPECT_EQ(level, 80);
    EXPECT_TRUE(muted);
    KitSetMasterVolume(150, false);
    KitGetMasterVolume(&level, &muted);
    EXPECT_EQ(level, 100);
    KitSetMasterVolume(-10, false);
    KitGetMasterVolume(&level, &muted);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(Scaled(20000), 0);
    KitSetMasterVolume(100, false);
}

TEST(KitVolume, MusicAndEffectsHaveTheirOwnShare) {
    KitSetGroupVolumes(50, 0);
    EXPECT_EQ(GroupGain(SoundGroup::Effects), 0);
    EXPECT_GT(GroupGain(SoundGroup::Music), 0);
    EXPECT_LT(GroupGain(SoundGroup::Music), UnityGain);
    KitSetGroupVolumes(100, 100);
    EXPECT_EQ(GroupGain(SoundGroup::Music), UnityGain);
    EXPECT_EQ(GroupGain(SoundGroup::Effects), UnityGain);
}

}  // namespace
