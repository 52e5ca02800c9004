# The Debian packages that only tools/make-assets needs (the font, picture, music and sound
# tools). Playing and testing never need them: their outputs are committed under assets/.
# Sourced, not run; reuses the installer of tools/deps.sh with this list.

LUMO_ASSET_PACKAGES="python3 python3-fonttools fonts-noto-cjk librsvg2-bin python3-mido fluidsynth fluid-soundfont-gm vorbis-tools sox"
