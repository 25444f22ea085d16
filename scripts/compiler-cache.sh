# Sourced by the build scripts: compiles through ccache where it is
# installed, into the user's cache folder unless CCACHE_DIR names another.
# A compiler launcher or ccache setting already in the environment is kept.
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
  export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
  # The tests' precompiled header is taken from the cache only when ccache
  # may ignore its time stamps and the macros defined after it.
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
fi
