# Reads a Touchstone file with scikit-rf and prints its ports' reference impedances, then per
# frequency the frequency and every |S| row by row. Version 1.1 through skrf.Network; 2.0 through
# skrf's Touchstone reader, which stops at [Two-Port Data Order] and whose Network takes z0 from
# the option line alone, so that line is removed and the reference taken from the reader.
import contextlib
import os
import sys
import tempfile

# Without matplotlib scikit-rf says so on standard output at import.
with contextlib.redirect_stdout(sys.stderr):
    import skrf

path = sys.argv[1]
text = open(path).read()
if "[Version] 2.0" in text:
    kept = "".join(line for line in text.splitlines(True) if not line.startswith("[Two-Port Data Order]"))
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, os.path.basename(path))
        open(copy, "w").write(kept)
        touchstone = skrf.io.touchstone.Touchstone(copy)
        reference = [float(z) for z in touchstone.reference]
        frequencies, s = touchstone.get_sparameter_arrays()
else:
    network = skrf.Network(path)
    reference = [float(z.real) for z in network.z0[0]]
    frequencies, s = network.f, network.s
print(" ".join(repr(z) for z in reference))
for f, matrix in zip(frequencies, s):
    print(repr(float(f)), " ".join(repr(float(abs(v))) for v in matrix.flatten()))
