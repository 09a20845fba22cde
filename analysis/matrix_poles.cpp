#include "matrix_poles.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>

namespace zelbora {
namespace {

constexpr double NegligibleMagnitude = 1e-12;

// Tarjan's strongly connected components of the graph in which memory j
// leads to memory i when the pass reads j to compute i.
class Components
{
public:
    explicit Components(const LoopMatrix& a)
        : a_(a), n_(static_cast<int>(a.rows())), index_(n_, -1), low_(n_, 0), onStack_(n_, false)
    {
        for (int v = 0; v < n_; ++v) {
            if (index_[v] < 0) {
                visit(v);
            }
        }
    }

    const std::vector<std::vector<int>>& parts() const { return parts_; }

private:
    void visit(int v)
    {
        index_[v] = low_[v] = counter_++;
        stack_.push_back(v);
        onStack_[v] = true;
        for (int w = 0; w < n_; ++w) {
            if (w == v || a_(w, v) == 0.0) {
                continue;
            }
            if (index_[w] < 0) {
                visit(w);
                low_[v] = std::min(low_[v], low_[w]);
            } else if (onStack_[w]) {
                low_[v] = std::min(low_[v], index_[w]);
            }
        }
        if (low_[v] == index_[v]) {
            std::vector<int> part;
            int w = -1;
            do {
                w = stack_.back();
                stack_.pop_back();
                onStack_[w] = false;
                part.push_back(w);
            } while (w != v);
            std::sort(part.begin(), part.end());
            parts_.push_back(std::move(part));
        }
    }

    const LoopMatrix& a_;
    int n_;
    int counter_ = 0;
    std::vector<int> index_;
    std::vector<int> low_;
    std::vector<bool> onStack_;
    std::vector<int> stack_;
    std::vector<std::vector<int>> parts_;
};

bool IsHessenberg(const LoopMatrix& a)
{
    for (Eigen::Index r = 2; r < a.rows(); ++r) {
        for (Eigen::Index c = 0; c + 1 < r; ++c) {
            if (a(r, c) != 0.0) {
                return false;
            }
        }
    }
    return true;
}

// The eigenvalues on the diagonal of a real Schur form: its 1 x 1 blocks, and
// the complex pairs of its 2 x 2 blocks, which the iteration leaves only for
// pairs that are not real.
void AppendSchurEigenvalues(const LoopMatrix& t, std::vector<std::complex<double>>& out)
{
    const Eigen::Index n = t.rows();
    for (Eigen::Index i = 0; i < n;) {
        if (i == n - 1 || t(i + 1, i) == 0.0) {
            out.emplace_back(t(i, i), 0.0);
            ++i;
            continue;
        }
        const double p = 0.5 * (t(i, i) - t(i + 1, i + 1));
        const double below = t(i + 1, i);
        const double above = t(i, i + 1);
        const double scale = std::max({std::abs(p), std::abs(below), std::abs(above)});
        const double ps = p / scale;
        const double z = scale * std::sqrt(std::abs(ps * ps + (below / scale) * (above / scale)));
        out.emplace_back(t(i + 1, i + 1) + p, z);
        out.emplace_back(t(i + 1, i + 1) + p, -z);
        i += 2;
    }
}

// One strongly connected block's eigenvalues, scaled to entries of at most 1
// for the iteration as Eigen's own solver does, so a large gain cannot
// overflow it.
bool AppendBlockEigenvalues(const LoopMatrix& block, std::vector<std::complex<double>>& out)
{
    const double scale = block.cwiseAbs().maxCoeff();
    if (scale == 0.0) {
        out.insert(out.end(), block.rows(), 0.0);
        return true;
    }
    Eigen::RealSchur<LoopMatrix> schur(block.rows());
    if (IsHessenberg(block)) {
        schur.computeFromHessenberg(block / scale, LoopMatrix(), false);
    } else {
        schur.compute(block / scale, false);
    }
    if (schur.info() != Eigen::Success) {
        return false;
    }
    const std::size_t first = out.size();
    AppendSchurEigenvalues(schur.matrixT(), out);
    for (std::size_t k = first; k < out.size(); ++k) {
        out[k] *= scale;
    }
    return true;
}

} // namespace

MatrixPoles PolesOf(const LoopMatrix& a)
{
    MatrixPoles result;
    const Components components(a);
    for (const std::vector<int>& part : components.parts()) {
        const auto n = static_cast<Eigen::Index>(part.size());
        if (n == 1) {
            result.poles.emplace_back(a(part[0], part[0]), 0.0);
            continue;
        }
        LoopMatrix block(n, n);
        for (Eigen::Index r = 0; r < n; ++r) {
            for (Eigen::Index c = 0; c < n; ++c) {
                block(r, c) = a(part[r], part[c]);
            }
        }
        if (!AppendBlockEigenvalues(block, result.poles)) {
            result.converged = false;
        }
    }
    const bool finite = std::all_of(result.poles.begin(), result.poles.end(), [](auto p) {
        return std::isfinite(p.real()) && std::isfinite(p.imag());
    });
    if (!finite) {
        result.converged = false;
        return result;
    }
    std::erase_if(result.poles,
                  [](std::complex<double> p) { return std::abs(p) < NegligibleMagnitude; });
    std::sort(result.poles.begin(), result.poles.end(),
              [](std::complex<double> x, std::complex<double> y) {
                  const double mx = std::abs(x);
                  const double my = std::abs(y);
                  if (mx != my) {
                      return mx > my;
                  }
                  if (x.imag() != y.imag()) {
                      return x.imag() > y.imag();
                  }
                  return x.real() > y.real();
              });
    return result;
}

double SpectralRadius(const std::vector<std::complex<double>>& poles)
{
    return poles.empty() ? 0.0 : std::abs(poles.front());
}

} // namespace zelbora
