# Sourced by the other scripts: what they share.

# Installs the Debian packages named that are not installed yet, with apt-get (through sudo
# when not root); does nothing when all are there.
install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# configure_build DIR [CMAKE_OPTIONS...]: configures the build folder DIR from the project's
# root, with Ninja when it is there; a folder already configured is configured again only when
# options are given.
configure_build() {
  local dir="$1"
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    local generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
  elif [ $# -gt 0 ]; then
    cmake -S . -B "$dir" "$@" >/dev/null
  fi
}

# select_tests TIMEOUT [LABEL...]: sets TEST_SELECTION to the ctest arguments of a whole run,
# leaving out the tests with the labels named. The tests labelled "long" play the real window
# for ORVIK_LONG_MINUTES (20 by default): they are left out too unless ORVIK_LONG=1, and then
# every test may take that long and 15 minutes more instead of TIMEOUT seconds.
select_tests() {
  local timeout="$1"
  shift
  local left_out=("$@")
  if [ "${ORVIK_LONG:-}" = 1 ]; then
    timeout="$(awk -v minutes="${ORVIK_LONG_MINUTES:-20}" 'BEGIN { print int((minutes + 15) * 60) }')"
  else
    left_out+=(long)
  fi
  TEST_SELECTION=(--timeout "$timeout")
  if [ ${#left_out[@]} -gt 0 ]; then
    local IFS='|'
    TEST_SELECTION+=(-LE "^(${left_out[*]})\$")
  fi
}
