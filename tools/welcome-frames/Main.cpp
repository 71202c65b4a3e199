// zorvel-welcome-frames <out.bin> <out.cpp>
//
// Writes the welcome animation: 400 palette PNGs of 600 x 360, an abstract loop of rings and
// a slow drifting glow in the program's teal and cyan, fading to transparent at its edges. The blob is
//   "ZWF1", uint32 frame count, count x (uint32 offset, uint32 length), then the PNGs,
// little-endian, offsets counted from the first PNG byte. The source file embeds the blob
// and carries its checksum as a constant, so a changed blob always changes the source
// (the compiler cache sees only the source text).
#include <png.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int width = 600, height = 360, frames = 400, levels = 64, fadeLevels = 10;
constexpr double twoPi = 6.283185307179586;

struct Rgb
{
    unsigned char r, g, b;
};

std::vector<Rgb> makePalette()
{
    // Near-black blue, through the accent teal, to cyan and a pale highlight.
    const double stops[][4] = {
        { 0.0, 3, 4, 6 }, { 0.35, 10, 30, 38 }, { 0.62, 69, 162, 158 }, { 0.85, 102, 252, 241 }, { 1.0, 225, 255, 252 }
    };
    std::vector<Rgb> palette;
    for (int i = 0; i < levels; ++i)
    {
        const double t = i / double (levels - 1);
        int s = 0;
        while (s < 3 && t > stops[s + 1][0])
            ++s;
        const double a = (t - stops[s][0]) / (stops[s + 1][0] - stops[s][0]);
        auto mix = [&] (int c)
        { return (unsigned char) std::lround (stops[s][c] + (stops[s + 1][c] - stops[s][c]) * a); };
        palette.push_back ({ mix (1), mix (2), mix (3) });
    }
    return palette;
}

void drawFrame (int frame, std::vector<unsigned char>& pixels)
{
    const double phase = twoPi * frame / frames;
    const double cx = 300.0 + 40.0 * std::cos (phase), cy = 180.0 + 24.0 * std::sin (2.0 * phase);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const double u = (x - cx) / 360.0, v = (y - cy) / 360.0;
            const double r = std::sqrt (u * u + v * v);
            const double theta = std::atan2 (v, u);
            const double rings = std::sin (22.0 * r - 2.0 * phase + 1.4 * std::sin (3.0 * theta + phase));
            const double sweep = std::sin (7.0 * (u * std::cos (phase) + v * std::sin (phase)) + phase);
            double value =
                (0.5 + 0.5 * rings) * std::exp (-3.0 * r) * 0.9 + (0.5 + 0.5 * sweep) * std::exp (-5.0 * r) * 0.25;
            // Faded towards the borders, so the frame has no visible edge on the window.
            const double edge = std::fmin (std::fmin (x, width - 1 - x), std::fmin (y, height - 1 - y)) / 60.0;
            value *= edge >= 1.0 ? 1.0 : edge * edge * (3.0 - 2.0 * edge);
            value = std::fmin (1.0, std::fmax (0.0, value));
            pixels[(size_t) (y * width + x)] = (unsigned char) std::lround (value * (levels - 1));
        }
    }
}

void appendBytes (png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*> (png_get_io_ptr (png));
    out->insert (out->end(), data, data + length);
}

bool encodePng (const std::vector<unsigned char>& pixels, const std::vector<Rgb>& palette,
                std::vector<unsigned char>& out)
{
    png_structp png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct (png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct (&png, nullptr);
        return false;
    }
    if (setjmp (png_jmpbuf (png)))
    {
        png_destroy_write_struct (&png, &info);
        return false;
    }
    png_set_write_fn (png, &out, appendBytes, nullptr);
    png_set_IHDR (png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                  PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> entries;
    for (auto& c : palette)
        entries.push_back ({ c.r, c.g, c.b });
    png_set_PLTE (png, info, entries.data(), (int) entries.size());
    // The darkest levels are see-through: the frame melts into whatever lies beneath it.
    std::vector<png_byte> alpha;
    for (int i = 0; i < fadeLevels; ++i)
        alpha.push_back ((png_byte) (i * 255 / fadeLevels));
    png_set_tRNS (png, info, alpha.data(), (int) alpha.size(), nullptr);
    png_set_compression_level (png, 6);
    png_write_info (png, info);
    for (int y = 0; y < height; ++y)
        png_write_row (png, const_cast<png_bytep> (pixels.data() + (size_t) y * width));
    png_write_end (png, nullptr);
    png_destroy_write_struct (&png, &info);
    return true;
}

void putU32 (std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back ((unsigned char) (v >> (8 * i)));
}
}

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: zorvel-welcome-frames <out.bin> <out.cpp>\n");
        return 2;
    }

    const auto palette = makePalette();
    std::vector<std::vector<unsigned char>> pngs (frames);
    std::vector<char> failed (frames, 0);

    // Frames are independent: a few threads, each taking every n-th frame.
    const int workers = 4;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back (
            [&, w]
            {
                std::vector<unsigned char> pixels ((size_t) width * height);
                for (int f = w; f < frames; f += workers)
                {
                    drawFrame (f, pixels);
                    failed[(size_t) f] = encodePng (pixels, palette, pngs[(size_t) f]) ? 0 : 1;
                }
            });
    for (auto& t : threads)
        t.join();
    for (int f = 0; f < frames; ++f)
        if (failed[(size_t) f] != 0)
        {
            std::fprintf (stderr, "zorvel-welcome-frames: frame %d could not be encoded\n", f);
            return 1;
        }

    std::vector<unsigned char> blob{ 'Z', 'W', 'F', '1' };
    putU32 (blob, frames);
    uint32_t offset = 0;
    for (auto& p : pngs)
    {
        putU32 (blob, offset);
        putU32 (blob, (uint32_t) p.size());
        offset += (uint32_t) p.size();
    }
    for (auto& p : pngs)
        blob.insert (blob.end(), p.begin(), p.end());

    const auto tmp = std::string (argv[1]) + ".part";
    FILE* f = std::fopen (tmp.c_str(), "wb");
    if (f == nullptr || std::fwrite (blob.data(), 1, blob.size(), f) != blob.size())
    {
        if (f != nullptr)
            std::fclose (f);
        std::fprintf (stderr, "zorvel-welcome-frames: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fclose (f);
    if (std::rename (tmp.c_str(), argv[1]) != 0)
        return 1;

    uint32_t sum = 2166136261u;   // FNV-1a
    for (auto b : blob)
        sum = (sum ^ b) * 16777619u;

    std::string path (argv[1]);
    std::string escaped;
    for (char c : path)
    {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    FILE* src = std::fopen (argv[2], "w");
    if (src == nullptr)
        return 1;
    std::fprintf (src,
                  "// Generated by zorvel-welcome-frames; do not edit.\n"
                  "extern \"C\" const char zorvelWelcomeFramesChecksum[] = \"%08x-%zu\";\n"
                  "asm (\".section .rodata\\n\"\n"
                  "     \".global zorvelWelcomeFramesBlob\\n\"\n"
                  "     \".type zorvelWelcomeFramesBlob, @object\\n\"\n"
                  "     \".balign 16\\n\"\n"
                  "     \"zorvelWelcomeFramesBlob:\\n\"\n"
                  "     \".incbin \\\"%s\\\"\\n\"\n"
                  "     \".global zorvelWelcomeFramesBlobEnd\\n\"\n"
                  "     \".type zorvelWelcomeFramesBlobEnd, @object\\n\"\n"
                  "     \"zorvelWelcomeFramesBlobEnd:\\n\"\n"
                  "     \".byte 0\\n\"\n"
                  "     \".previous\\n\");\n",
                  (unsigned) sum, blob.size(), escaped.c_str());
    std::fclose (src);
    std::printf ("zorvel-welcome-frames: %d frames, %zu bytes\n", frames, blob.size());
    return 0;
}
