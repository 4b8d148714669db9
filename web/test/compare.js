// Compares two screenshots of the same size: mean absolute difference over the colour channels,
// the share of pixels where some channel is off by more than 24, the largest difference, and a
// picture of where they differ (brightened four times).
'use strict';
const fs = require('fs');
const { PNG } = require('pngjs');

function compare(aFile, bFile, diffFile) {
  const a = PNG.sync.read(fs.readFileSync(aFile));
  const b = PNG.sync.read(fs.readFileSync(bFile));
  if (a.width !== b.width || a.height !== b.height)
    return { sameSize: false, sizes: a.width + 'x' + a.height + ' and ' + b.width + 'x' + b.height, mean: NaN, offShare: NaN, max: NaN };
  const out = new PNG({ width: a.width, height: a.height });
  let sum = 0;
  let off = 0;
  let max = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
      out.data[i + c] = Math.min(255, d * 4);
    }
    out.data[i + 3] = 255;
    if (worst > 24) off++;
    max = Math.max(max, worst);
  }
  fs.writeFileSync(diffFile, PNG.sync.write(out));
  const pixels = a.width * a.height;
  return { sameSize: true, mean: sum / (pixels * 3), offShare: off / pixels, max };
}

module.exports = { compare };
