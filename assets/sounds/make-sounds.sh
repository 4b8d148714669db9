#!/bin/sh
# Makes every sound of the game from scratch but the music (make-music.sh): voice lines with
# espeak-ng, everything else synthesised with sox. The results are committed, so building the
# game needs neither tool; run this again only to change a sound. Output: mono, 22.05 kHz,
# Ogg Vorbis.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
r="-r 22050 -c 1"
ogg() { sox "$tmp/$1.wav" $r -C 2 "$1.ogg"; }  # the committed file
tone() { # tone NAME LENGTH WAVE... [effects]
    file="$tmp/$1.wav"
    shift
    sox -n $r "$file" synth "$@"
}

# Button click: a short bright tick.
tone click 0.05 sine 1900 fade q 0.002 0.05 0.045 vol 0.7
ogg click

# Countdown voice: spoken, then trimmed of silence at both ends.
voice() {
    espeak-ng -v en-us -s 150 -p "$2" -a 180 -w "$tmp/raw-$1.wav" "$3"
    sox "$tmp/raw-$1.wav" $r "$tmp/$1.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse norm -1
    ogg "$1"
}
voice three 50 "three"
voice two 50 "two"
voice one 50 "one"
voice go 70 "go!"

# Stingers: a rising major arpeggio for a completed level, a falling minor one for a fail.
arpeggio() {
    name=$1 wave=$2
    shift 2
    n=0
    for note in "$@"; do
        tone "$name$n" 0.18 "$wave" "$note" fade q 0.005 0.18 0.05
        n=$((n + 1))
    done
    tone "${name}9" 0.7 "$wave" "$note" fade q 0.005 0.7 0.6
    sox "$tmp/$name"[0-9].wav "$tmp/$name.wav" lowpass 4000 norm -2
    ogg "$name"
}
arpeggio complete triangle C5 E5 G5 C6
arpeggio fail sawtooth G4 E4 C4
arpeggio gift sine G5 B5 D6 G6

# Props.
tone box 0.18 brownnoise lowpass 500 fade q 0.002 0.18 0.15 norm -2
ogg box
tone star 0.3 sine 1200:2600 fade q 0.005 0.3 0.2 norm -3
ogg star
tone ck1 0.12 sine 880 fade q 0.003 0.12 0.05
tone ck2 0.35 sine 1320 fade q 0.003 0.35 0.3
sox "$tmp/ck1.wav" "$tmp/ck2.wav" "$tmp/checkpoint.wav" norm -3
ogg checkpoint
tone football 0.2 sine 160:55 fade q 0.002 0.2 0.15 norm -1
ogg football
tone c1 0.08 square 988 vol 0.4
tone c2 0.3 square 1319 vol 0.4 fade q 0 0.3 0.25
sox "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/coin.wav"
ogg coin
tone h1 0.25 whitenoise lowpass 1200 fade q 0.001 0.25 0.2 vol 0.6
tone h2 0.25 sine 90:50 fade q 0.001 0.25 0.2
sox -m "$tmp/h1.wav" "$tmp/h2.wav" "$tmp/hit.wav" norm -1
ogg hit

# Nitro boost: a rising whoosh.
tone boost 1.0 pinknoise sinc 300-3000 fade q 0.1 1.0 0.4 tremolo 6 20 norm -3
ogg boost

# Loops: whole cycles in each, so they repeat without a click.
tone s1 1 sine 650:1300
tone s2 1 sine 1300:650
sox "$tmp/s1.wav" "$tmp/s2.wav" "$tmp/siren.wav" norm -4
ogg siren
# Engines: two-second loops synthesised from firing pulses by make-engine.py (a light
# four-cylinder and a heavy V8); the game pitches them with the engine speed.
python3 make-engine.py "$tmp"
ogg engine-light
ogg engine-heavy
# Tyre squeal: a wavering pair of tones over band-passed noise.
tone sq 1 sine 1150 sine 1730 remix - tremolo 9 50 vol 0.5
tone sn 1 pinknoise bandpass 2200 900 tremolo 13 35 vol 0.8
sox -m "$tmp/sq.wav" "$tmp/sn.wav" "$tmp/skid.wav" norm -6
ogg skid

# Landing after a jump: a low thud of the suspension bottoming out.
tone l1 0.35 sine 110:38 fade q 0.002 0.35 0.3
tone l2 0.35 brownnoise lowpass 350 fade q 0.002 0.35 0.32 vol 0.7
sox -m "$tmp/l1.wav" "$tmp/l2.wav" "$tmp/land.wav" norm -2
ogg land
# Scrape: grainy, bright noise of metal along a wall, dying away.
tone sc1 0.6 whitenoise bandpass 2800 1800 tremolo 37 70 fade q 0.005 0.6 0.45
tone sc2 0.6 brownnoise lowpass 600 fade q 0.005 0.6 0.4 vol 0.5
sox -m "$tmp/sc1.wav" "$tmp/sc2.wav" "$tmp/scrape.wav" norm -3
ogg scrape
