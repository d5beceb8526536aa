# Sourced by the commands that play sound without a sound card: OpenAL Soft writes its mix
# to a wave file named by the configuration file that ALSOFT_CONF points at.
ORVIK_AUDIO_DIR="${ORVIK_AUDIO_DIR:-$(pwd)/build/audio}"
mkdir -p "$ORVIK_AUDIO_DIR"
printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$ORVIK_AUDIO_DIR/mix.wav" > "$ORVIK_AUDIO_DIR/alsoft.conf"
export ALSOFT_CONF="$ORVIK_AUDIO_DIR/alsoft.conf"
