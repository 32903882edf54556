// The recording GL table's matrices, the key-file registry and the bitmap reader.
#include <gtest/gtest.h>

#include <algorithm>

#include <GL/glu.h>

#include "platform/files.h"
#include "platform/glrecorder.h"
#include "platform/image.h"
#include "platform/registry.h"
#include "support/tempdir.h"

namespace {

TEST(GLRecorder, AnswersTheMatricesAndProjectsLikeGLU) {
    gl::Recorder rec;
    const gl::Table& g = gl::t();
    g.Viewport(0, 0, 640, 480);
    g.MatrixMode(GL_PROJECTION);
    g.LoadIdentity();
    g.gluPerspective(35.25, 4.0 / 3.0, 1, 50);
    g.MatrixMode(GL_MODELVIEW);
    g.LoadIdentity();
    g.gluLookAt(0, 50, 20, 0, 10, -30, 0, 1, 0);
    g.PushMatrix();
    g.Translatef(1, 2, 3);
    g.Rotatef(90, 0, 0, 1);
    g.PopMatrix();
    GLdouble model[16], proj[16];
    GLint view[4];
    g.GetDoublev(GL_MODELVIEW_MATRIX, model);
    g.GetDoublev(GL_PROJECTION_MATRIX, proj);
    g.GetIntegerv(GL_VIEWPORT, view);
    EXPECT_EQ(view[2], 640);
    // The centre the camera looks at lands in the middle of the window.
    GLdouble x = 0, y = 0, z = 0;
    ASSERT_EQ(g.gluProject(0, 10, -30, model, proj, view, &x, &y, &z), GL_TRUE);
    EXPECT_NEAR(x, 320, 1e-6);
    EXPECT_NEAR(y, 240, 1e-6);
    // Back again.
    GLdouble ox = 0, oy = 0, oz = 0;
    ASSERT_EQ(g.gluUnProject(x, y, z, model, proj, view, &ox, &oy, &oz), GL_TRUE);
    EXPECT_NEAR(oy, 10, 1e-6);
    EXPECT_NEAR(oz, -30, 1e-6);
    // The recorder agrees with GLU's own perspective matrix.
    const gl::Matrix p = gl::perspective(35.25, 4.0 / 3.0, 1, 50);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(proj[i], p[i], 1e-12);
    EXPECT_EQ(rec.count("PushMatrix"), 1);
    ASSERT_NE(rec.last("Translatef"), nullptr);
    EXPECT_EQ(rec.last("Translatef")->args, (std::vector<double>{1, 2, 3}));
}

TEST(GLRecorder, PutsTheRealTableBackAndHandsOutTextureIds) {
    {
        gl::Recorder rec;
        GLuint ids[3];
        gl::t().GenTextures(3, ids);
        EXPECT_EQ(ids[0] + 2, ids[2]);
        gl::t().BindTexture(GL_TEXTURE_2D, ids[1]);
        gl::t().TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        EXPECT_EQ(rec.textureSizes[ids[1]][0], 4);
    }
    EXPECT_EQ(&gl::t(), &gl::real());
}

TEST(Registry, KeyFileLookups) {
    testsupport::TempDir dir;
    const std::string path = dir / "registry.txt";
    std::string v;
    EXPECT_EQ(platform::registryRead(path, "A\\B", "x", v), platform::RegistryLookup::NoKey);
    files::writeTextAtomic(path, "[A\\B]\nx = 1 2\n\"Y\"=\"quoted\"\n\n[C]\nz=3\n");
    EXPECT_EQ(platform::registryRead(path, "a\\b", "X", v), platform::RegistryLookup::Found);
    EXPECT_EQ(v, "1 2");
    EXPECT_EQ(platform::registryRead(path, "A\\B", "y", v), platform::RegistryLookup::Found);
    EXPECT_EQ(v, "quoted");
    EXPECT_EQ(platform::registryRead(path, "A\\B", "z", v), platform::RegistryLookup::NoValue);
    EXPECT_EQ(platform::registryRead(path, "D", "z", v), platform::RegistryLookup::NoKey);
}

// A key file of megabytes is no key file: it is refused unread, even when its first lines look
// right, while one just within the bound is read to its last line.
TEST(Registry, AKeyFileTooLargeToBeOneIsRefused) {
    testsupport::TempDir dir;
    const std::string path = dir / "registry.txt";
    std::string head = "[A\\B]\nx=1\n", noise;
    uint32_t seed = 88;
    noise.resize(static_cast<size_t>(platform::kMaxKeyFileBytes) - head.size() - 16);
    for (char& c : noise) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
        if (c == '[') c = '\n';
    }
    std::string text = head + noise + "\n[C]\nz=3\n";
    ASSERT_LE(text.size(), static_cast<size_t>(platform::kMaxKeyFileBytes));
    ASSERT_TRUE(files::writeTextAtomic(path, text));
    std::string v;
    EXPECT_EQ(platform::registryRead(path, "C", "z", v), platform::RegistryLookup::Found);
    EXPECT_EQ(v, "3");
    ASSERT_TRUE(files::writeTextAtomic(path, text + std::string(16, 'x')));
    ASSERT_GT(files::fileSize(path), platform::kMaxKeyFileBytes);
    EXPECT_EQ(platform::registryRead(path, "A\\B", "x", v), platform::RegistryLookup::TooLarge);
    EXPECT_EQ(v, "");
}

TEST(Bitmap, ReadsRowsBottomFirstAndRefusesBadFiles) {
    testsupport::TempDir dir;
    // 2 x 2, 24 bits: rows of 6 bytes padded to 8; bottom row blue, green; top row red, white.
    std::vector<uint8_t> d(54 + 16, 0);
    d[0] = 'B', d[1] = 'M', d[10] = 54, d[14] = 40, d[18] = 2, d[22] = 2, d[26] = 1, d[28] = 24;
    const uint8_t pixels[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    std::copy(pixels, pixels + 16, d.begin() + 54);
    files::writeFileAtomic(dir / "a.bmp", d);
    platform::Image img;
    ASSERT_TRUE(platform::readBmp(dir / "a.bmp", img, nullptr));
    EXPECT_EQ(img.rgb, (std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}));
    // Cut short: refused with a reason.
    d.resize(60);
    files::writeFileAtomic(dir / "b.bmp", d);
    std::string error;
    EXPECT_FALSE(platform::readBmp(dir / "b.bmp", img, &error));
    EXPECT_NE(error.find("cut short"), std::string::npos);
    EXPECT_FALSE(platform::readJpeg(dir / "a.bmp", img, &error)) << "a bitmap is no JPEG";
}

TEST(Image, JpegWrittenReadsBackRowsInOrder) {
    testsupport::TempDir dir;
    // 16 x 16: the lower half black, the upper half white (rows bottom first).
    platform::Image img;
    img.width = img.height = 16;
    img.rgb.assign(16 * 16 * 3, 0);
    std::fill(img.rgb.begin() + 8 * 16 * 3, img.rgb.end(), 255);
    ASSERT_TRUE(platform::writeJpeg(dir / "c.jpg", img, 95, nullptr));
    platform::Image back;
    ASSERT_TRUE(platform::readJpeg(dir / "c.jpg", back, nullptr));
    ASSERT_EQ(back.width, 16);
    EXPECT_LT(back.rgb[(2 * 16 + 8) * 3], 20) << "a lower row stays dark";
    EXPECT_GT(back.rgb[(13 * 16 + 8) * 3], 235) << "an upper row stays light";
    std::string error;
    EXPECT_FALSE(platform::writeJpeg(dir / "d.jpg", platform::Image(), 90, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(files::exists(dir / "d.jpg"));
    EXPECT_FALSE(platform::writeJpeg(dir / "no/such/folder/e.jpg", img, 90, &error))
        << "the folder is not made";
}

}  // namespace
