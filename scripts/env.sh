# Shared by the scripts: where the built git lives, put first on PATH when present.
ORVO_GIT_PREFIX="${XDG_CACHE_HOME:-$HOME/.cache}/orvo/git-2.47.3"
if [ -x "$ORVO_GIT_PREFIX/bin/git" ]; then
  export PATH="$ORVO_GIT_PREFIX/bin:$PATH"
fi
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvo/ccache}"
ORVO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Hash paths relative to the checkout so a fresh clone elsewhere reuses the cache.
export CCACHE_BASEDIR="$ORVO_ROOT"
export CCACHE_NOHASHDIR=1
# The targets use precompiled headers; ccache caches such compilations only with this sloppiness.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
