#include "templates/doyle_spiral.h"

#include "templates/motion_movers.h"
#include "text/exceptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace {


// With log a = alpha, the closure gives log b = (2 pi i - P alpha) / Q; the
// circle at 1 must touch those at a, at b and the two at a and b each other,
// with one radius ratio r: two equations in alpha.
struct Closure {
    int p, q;

    Complex LogB(const Complex& alpha) const { return (Complex(0, 2 * kPi) - double(p) * alpha) / double(q); }

    std::array<double, 2> Mismatch(const Complex& alpha) const {
        const Complex a = std::exp(alpha), b = std::exp(LogB(alpha));
        auto ratio = [](const Complex& z) { return std::abs(1.0 - z) / (1 + std::abs(z)); };
        const double ra = ratio(a);
        return {ra - ratio(b), ra - std::abs(a - b) / (std::abs(a) + std::abs(b))};
    }
};

// Newton's method from the flat picture, where log a and log b are sides of
// an equilateral triangle: alpha (P + Q e^(i pi/3)) = 2 pi i.
Complex SolveAlpha(const Closure& closure) {
    Complex alpha = Complex(0, 2 * kPi) / (double(closure.p) + double(closure.q) * std::polar(1.0, kPi / 3));
    for (int step = 0; step < 50; ++step) {
        const auto f = closure.Mismatch(alpha);
        if (std::fabs(f[0]) + std::fabs(f[1]) < 1e-15)
            break;
        const double h = 1e-7 * std::abs(alpha);
        const auto fx = closure.Mismatch(alpha + h);
        const auto fy = closure.Mismatch(alpha + Complex(0, h));
        const double j00 = (fx[0] - f[0]) / h, j01 = (fy[0] - f[0]) / h;
        const double j10 = (fx[1] - f[1]) / h, j11 = (fy[1] - f[1]) / h;
        const double det = j00 * j11 - j01 * j10;
        alpha += Complex((-f[0] * j11 + f[1] * j01) / det, (-j00 * f[1] + j10 * f[0]) / det);
    }
    const auto f = closure.Mismatch(alpha);
    if (!(std::fabs(f[0]) + std::fabs(f[1]) < 1e-13))
        throw Exception("No Doyle spiral has the numbers " + std::to_string(closure.p) + " and " +
                        std::to_string(closure.q));
    return alpha;
}

// The centre of the gap between three mutually touching circles: the
// circle in it that touches all three (Descartes), whose centre no circle
// of the packing covers.
Complex GapCentre(const std::array<Complex, 3>& z, const std::array<double, 3>& radius) {
    const double k1 = 1 / radius[0], k2 = 1 / radius[1], k3 = 1 / radius[2];
    const double k4 = k1 + k2 + k3 + 2 * std::sqrt(k1 * k2 + k2 * k3 + k3 * k1);
    const Complex sum = k1 * z[0] + k2 * z[1] + k3 * z[2];
    const Complex root = 2.0 * std::sqrt(k1 * k2 * z[0] * z[1] + k2 * k3 * z[1] * z[2] + k3 * k1 * z[2] * z[0]);
    const Complex plus = (sum + root) / k4, minus = (sum - root) / k4;
    auto mismatch = [&](const Complex& c) {
        double m = 0;
        for (int i = 0; i < 3; ++i)
            m += std::fabs(std::abs(c - z[i]) - (radius[i] + 1 / k4));
        return m;
    };
    return mismatch(plus) <= mismatch(minus) ? plus : minus;
}

}  // namespace

DoyleShape DoyleSpiralShape(int p, int q) {
    if (p < 1 || p > 30 || q < 1 || q > 30)
        throw Exception("The numbers of a Doyle spiral must be from 1 to 30");
    if (p == 1 && q == 1)
        throw Exception("No Doyle spiral has the numbers 1 and 1");
    const Closure closure{p, q};
    const Complex alpha = SolveAlpha(closure);
    const Complex a = std::exp(alpha);
    return {a, std::exp(closure.LogB(alpha)), std::abs(1.0 - a) / (1 + std::abs(a))};
}

Scene DoyleSpiralScene(const DoyleParameters& parameters, const TemplateArea& area) {
    CheckArea(area);
    if (parameters.steps < 1 || parameters.steps > 1000)
        throw Exception("The steps must be from 1 to 1000");
    const DoyleShape shape = DoyleSpiralShape(parameters.p, parameters.q);
    const Complex alpha = std::log(shape.a), beta = std::log(shape.b);

    // 0 goes to the source, infinity to the sink, and the gap between the
    // circles at 1, a and b to infinity: z -> (source - sink z/g) / (1 - z/g).
    const Complex source(0.3 * area.width, 0.5 * area.height), sink(0.7 * area.width, 0.5 * area.height);
    const Complex g = GapCentre({1.0, shape.a, shape.b}, {shape.r, shape.r * std::abs(shape.a), shape.r * std::abs(shape.b)});
    const Mobius map{-sink / g, source, -1.0 / g, 1};

    // A circle of the orbit a^m b^n with m from 0 to P - 1 stands for all the
    // lattice points (m + kP, n + kQ) that close onto it. Its size grows with
    // n by |b|, which the closure makes differ from 1.
    const double smallest = 0.5, largest = 4 * std::max(area.width, area.height);
    const int reach = static_cast<int>(std::ceil((40 + parameters.p * std::fabs(alpha.real())) / std::fabs(beta.real())));
    std::deque<circle> circles;
    const auto movers = LoxodromicMovers(ToPoint(source), ToPoint(sink), std::exp(alpha.real() / parameters.steps),
                                         alpha.imag() / parameters.steps * 180 / kPi);
    for (const circle& mover : movers)
        circles.push_back(FigureCircle(mover.centre, mover.radius, kBlack));
    for (int m = 0; m < parameters.p; ++m)
        for (int n = -reach; n <= reach; ++n) {
            const Complex z = std::exp(double(m) * alpha + double(n) * beta);
            circle image = ImageOfCircle(map, z, shape.r * std::abs(z));
            if (image.radius < smallest || image.radius > largest)
                continue;
            image.colour = PaletteColour(static_cast<std::size_t>(m));
            image.fill = true;
            circles.push_back(image);
        }
    return TemplateScene(std::move(circles), 4);
}
