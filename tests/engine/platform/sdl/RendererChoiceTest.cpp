/*
 * Runs a table of requests and machine descriptions through the choice and checks both the outcome
 * and a fragment of the stated reason. No real device is probed, since each Machine is built by
 * hand.
 */
#include <gtest/gtest.h>

#include "engine/platform/sdl/RendererChoice.h"

using engine::sdl::RendererChoice;

TEST(RendererChoiceTest, SoftwareWhereTheDriverIsASoftwareOneAndAsAskedOtherwise) {
  const RendererChoice::Machine gpu{"", true};
  const RendererChoice::Machine noDevice{"", false};
  const RendererChoice::Machine forcedSoftware{"LIBGL_ALWAYS_SOFTWARE=1", true};
  struct Case {
    const char* requested;
    RendererChoice::Machine machine;
    bool software;
    const char* reasonHas;
  };
  // An explicit request wins over the machine: "accelerated" stays accelerated without a device.
  // With "auto", the environment setting forces software even where a device is present.
  const Case cases[] = {
      {"auto", gpu, false, "graphics device is present"},
      {"auto", noDevice, true, "/dev/dri"},
      {"auto", forcedSoftware, true, "LIBGL_ALWAYS_SOFTWARE=1"},
      {"software", gpu, true, "--renderer"},
      {"accelerated", noDevice, false, "--renderer"},
  };
  for (const Case& c : cases) {
    const RendererChoice choice = RendererChoice::Choose(c.requested, c.machine);
    EXPECT_EQ(choice.software, c.software) << c.requested << " / " << c.reasonHas;
    EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << choice.reason;
  }
}
