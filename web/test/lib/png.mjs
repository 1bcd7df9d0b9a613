// Reads the PNG screenshots Chromium takes (8-bit RGB or RGBA, not interlaced) into RGBA pixels.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  const signature = '89504e470d0a1a0a';
  if (buffer.subarray(0, 8).toString('hex') !== signature) throw new Error('not a PNG');
  let offset = 8;
  let width = 0, height = 0, colorType = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8];
      colorType = body[9];
      if (depth !== 8 || (colorType !== 2 && colorType !== 6) || body[12] !== 0) {
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${colorType}, interlace ${body[12]})`);
      }
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const channels = colorType === 6 ? 4 : 3;
  const stride = width * channels;
  const raw = inflateSync(Buffer.concat(data));
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      out[o] = line[x * channels];
      out[o + 1] = line[x * channels + 1];
      out[o + 2] = line[x * channels + 2];
      out[o + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return { width, height, pixels: out };
}

// The RGBA colour at (x, y).
export function pixelAt(image, x, y) {
  const o = (Math.floor(y) * image.width + Math.floor(x)) * 4;
  return [image.pixels[o], image.pixels[o + 1], image.pixels[o + 2], image.pixels[o + 3]];
}

// How many distinct colours a rectangle holds (coarsely, 4 bits a channel), to tell a drawn
// screen from a blank one.
export function colourCount(image, rect = { x: 0, y: 0, width: image.width, height: image.height }) {
  const seen = new Set();
  for (let y = Math.floor(rect.y); y < Math.min(image.height, rect.y + rect.height); y += 2) {
    for (let x = Math.floor(rect.x); x < Math.min(image.width, rect.x + rect.width); x += 2) {
      const [r, g, b] = pixelAt(image, x, y);
      seen.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
    }
  }
  return seen.size;
}

// The share of pixels (0 to 1) that differ by more than `threshold` in some channel.
export function changedShare(a, b, rect, threshold = 24) {
  let changed = 0, total = 0;
  for (let y = Math.floor(rect.y); y < Math.min(a.height, b.height, rect.y + rect.height); y += 2) {
    for (let x = Math.floor(rect.x); x < Math.min(a.width, b.width, rect.x + rect.width); x += 2) {
      const p = pixelAt(a, x, y), q = pixelAt(b, x, y);
      total++;
      if (Math.abs(p[0] - q[0]) > threshold || Math.abs(p[1] - q[1]) > threshold || Math.abs(p[2] - q[2]) > threshold) changed++;
    }
  }
  return total ? changed / total : 0;
}
