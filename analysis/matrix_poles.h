#pragma once

#include <Eigen/Core>
#include <complex>
#include <vector>

namespace zelbora {

// A pass matrix, stored by rows: the eigenvalue iteration's row updates, the
// larger part of its work, then run along memory.
using LoopMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// The eigenvalues of a pass matrix, largest magnitude first, those below
// 1e-12 in magnitude left out. converged is false when the eigenvalue
// iteration did not settle or gave a value that is not finite; the list is
// then neither complete nor ordered.
struct MatrixPoles
{
    bool converged = true;
    std::vector<std::complex<double>> poles;
};

// The matrix is split into the diagonal blocks of its strongly connected
// parts first, each block's eigenvalues computed alone. A dead-time line that
// nothing reads back, or a loop left open by a zero gain, then gives exact
// zeros rather than the cloud of radius eps^(1/n) that a nilpotent chain of n
// memories yields under rounding. A block already in upper Hessenberg form, as
// the pass matrix's layout makes it, goes to the Schur iteration as it is.
MatrixPoles PolesOf(const LoopMatrix& matrix);

// The largest magnitude among the poles, 0 when there are none.
double SpectralRadius(const std::vector<std::complex<double>>& poles);

} // namespace zelbora
