# Sourced by the commands that need a display: when none is set, starts Xvfb on a free
# display number and stops it when the calling shell exits. Its screen is 1280 x 1024 pixels
# unless ORVIK_SCREEN says otherwise (WIDTHxHEIGHTxDEPTH).
if [ -z "${DISPLAY:-}" ]; then
  for number in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    # Without -noreset the server resets whenever its last client leaves, and a test that
    # connects in that moment finds no display.
    Xvfb ":$number" -screen 0 "${ORVIK_SCREEN:-1280x1024x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
    ORVIK_XVFB_PID=$!
    for _ in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$number" ] && break
      sleep 0.05
    done
    export DISPLAY=":$number"
    trap 'kill "$ORVIK_XVFB_PID" 2>/dev/null || true' EXIT
    break
  done
fi
