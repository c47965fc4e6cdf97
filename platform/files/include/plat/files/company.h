#pragma once

namespace plat {

// The maker's name: the folder every component keeps its shared data in, and the
// company text of the version information.
inline constexpr char kCompanyName[] = "zvek";

} // namespace plat
