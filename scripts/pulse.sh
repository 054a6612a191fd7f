# Starts a PulseAudio server with one null sink when none runs, so that sound output exists on
# a machine without a sound card; parec --device=null.monitor records what was played. Exports
# XDG_RUNTIME_DIR and PULSE_SERVER, so that every test started from this shell (ctest and the
# programs it runs) reaches the server.
start_null_sound_server() {
    if pactl info >/dev/null 2>&1; then
        return 0
    fi
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d /tmp/trellis-runtime-XXXXXX)
        export XDG_RUNTIME_DIR
    fi
    chmod 700 "$XDG_RUNTIME_DIR"
    pulseaudio -D --exit-idle-time=-1 -n --system=false \
        --load="module-null-sink sink_name=null" \
        --load=module-native-protocol-unix >/dev/null 2>&1 || true
    for _ in $(seq 1 50); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    if pactl info >/dev/null 2>&1; then
        PULSE_SERVER=${PULSE_SERVER:-unix:$XDG_RUNTIME_DIR/pulse/native}
        export PULSE_SERVER
        pactl set-default-sink null >/dev/null 2>&1 || true
        echo "sound: PulseAudio null sink running (XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR)"
    else
        echo "sound: no PulseAudio server could be started; sound tests will be skipped"
    fi
}
