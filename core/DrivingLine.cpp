#include "core/DrivingLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skyramp {

namespace {

constexpr size_t kRunLength = 16;

// The nearest place found so far, and the segments tested against it in line order.
struct Nearest {
    LinePlace best;
    // The square root is taken only for a segment that may be nearer: it never falls as its
    // argument grows, so a square at or past the best one's cannot give a shorter distance.
    float bestSquare = std::numeric_limits<float>::infinity();
    float bestLength2 = 0.0f;

    Nearest() { best.distance = 1e30f; }
    void test(const std::vector<Vec3>& line, const Vec3& p, size_t from, size_t to);
    LinePlace result(const std::vector<Vec3>& line) {
        if (best.distance < 1e30f)
            best.along = (line[best.segment + 1] - line[best.segment]) / std::sqrt(bestLength2);
        return best;
    }
};

void Nearest::test(const std::vector<Vec3>& line, const Vec3& p, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const Vec3 a = line[i], ab = line[i + 1] - a;
        const float length2 = glm::dot(ab, ab);
        if (length2 < 1e-8f)
            continue;
        const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
        const Vec3 at = a + ab * t;
        const Vec3 off = at - p;
        const float square = glm::dot(off, off);
        if (square >= bestSquare)
            continue;
        const float d = std::sqrt(square);
        if (d < best.distance) {
            best.segment = i;
            best.point = at;
            best.distance = d;
            bestSquare = square;
            bestLength2 = length2;
        }
    }
}

} // namespace

LinePlace nearestOnLine(const std::vector<Vec3>& line, const Vec3& p) {
    Nearest search;
    if (line.size() >= 2)
        search.test(line, p, 0, line.size() - 1);
    return search.result(line);
}

void LineSearch::index(const std::vector<Vec3>& line) {
    indexed_ = &line;
    size_ = line.size();
    front_ = line.empty() ? Vec3(0.0f) : line.front();
    back_ = line.empty() ? Vec3(0.0f) : line.back();
    runs_.clear();
    for (size_t first = 0; first + 1 < line.size(); first += kRunLength) {
        Run run;
        run.first = first;
        run.end = std::min(first + kRunLength, line.size() - 1);
        run.lo = run.hi = line[first];
        for (size_t i = first + 1; i <= run.end; ++i) {
            run.lo = glm::min(run.lo, line[i]);
            run.hi = glm::max(run.hi, line[i]);
        }
        // A point worked out on a segment may stray from it by a rounding step; the box is
        // widened by far more than that.
        const Vec3 slack = Vec3(0.01f) + 1e-5f * glm::max(glm::abs(run.lo), glm::abs(run.hi));
        run.lo -= slack;
        run.hi += slack;
        runs_.push_back(run);
    }
}

LinePlace LineSearch::nearest(const std::vector<Vec3>& line, const Vec3& p) {
    if (&line != indexed_ || line.size() != size_ ||
        (!line.empty() && (line.front() != front_ || line.back() != back_)))
        index(line);
    Nearest search;
    for (const Run& run : runs_) {
        const Vec3 out = glm::max(glm::max(run.lo - p, p - run.hi), Vec3(0.0f));
        // Only a run that cannot hold a nearer segment, with a wide margin for rounding, is
        // passed over, so the answer is the plain search's.
        if (glm::dot(out, out) > search.bestSquare * 1.001f + 1e-4f)
            continue;
        search.test(line, p, run.first, run.end);
    }
    return search.result(line);
}

} // namespace skyramp
