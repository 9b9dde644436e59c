/*
 * Images grow breadth first: each level holds those still followed, and inverting them in the
 * mirrors gives the next. One lambda, take, decides for mirrors and images alike what is drawn,
 * followed or dropped, with one set of circles and one count for all depths. Images stay inversive
 * between levels, so a line can be inverted further.
 */
#include "templates/mirror_words.h"

#include "templates/distinct_circles.h"
#include "text/exceptions.h"

#include <cmath>
#include <optional>

namespace {

// An image followed and the mirror whose inversion made it.
struct Followed {
    InversiveCircle v;
    std::size_t last;
};

}  // namespace

std::string TooManyImages(int mirrors, int depth) {
    return std::to_string(mirrors) + " mirrors to depth " + std::to_string(depth) + " make more than " +
           std::to_string(kMostGroupImages) + " circles";
}

std::vector<std::vector<circle>> ImagesUnderWords(const std::vector<InversiveCircle>& mirrors, int depth,
                                                  double farthest) {
    const int count = static_cast<int>(mirrors.size());
    DistinctCircles made(farthest);
    std::size_t followed = 0;
    std::vector<std::vector<circle>> depths(static_cast<std::size_t>(depth) + 1);
    // Whether v is to be followed; a circle of the picture goes to `into`.
    const auto take = [&](const InversiveCircle& v, std::vector<circle>& into) {
        const std::optional<circle> c = ToPlainCircle(v);
        const bool drawn = c && std::isfinite(c->radius) && std::isfinite(c->centre.x) && std::isfinite(c->centre.y) &&
                           c->radius <= farthest && Length(c->centre) <= farthest;
        // Lines and circles beyond `farthest` skip this test, so repeats of them are followed and
        // counted each time.
        if (drawn && !made.Insert(*c))
            return false;
        // The count rises before the image is stored: the 100000th is accepted and the next one
        // throws.
        if (++followed > kMostGroupImages)
            throw Exception(TooManyImages(count, depth));
        if (drawn)
            into.push_back(*c);
        return true;
    };

    std::vector<Followed> level;
    // A mirror that repeats an earlier one starts no images here, but the loop below still inverts
    // in it.
    for (std::size_t j = 0; j < mirrors.size(); ++j)
        if (take(mirrors[j], depths[0]))
            level.push_back({mirrors[j], j});
    for (int d = 1; d <= depth; ++d) {
        std::vector<Followed> next;
        for (const Followed& image : level)
            for (std::size_t i = 0; i < mirrors.size(); ++i)
                if (i != image.last) {
                    const InversiveCircle v = Inverted(image.v, mirrors[i]);
                    if (take(v, depths[static_cast<std::size_t>(d)]))
                        next.push_back({v, i});
                }
        level = std::move(next);
    }
    return depths;
}
