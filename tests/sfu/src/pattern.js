// Test video for synthetic publishers: a GStreamer process per picture encodes it once
// (VP8, 640x360, 30 fps) and sends RTP to a loopback UDP port, so publishers of the same
// picture share one encoder. A picture is the SMPTE test pattern or a solid colour.
import dgram from 'node:dgram';
import { spawn } from 'node:child_process';

export const SHARED_PATTERN = 'smpte';

const COLOUR = /^#[0-9a-f]{6}$/i;
export const isColour = (value) => typeof value === 'string' && COLOUR.test(value);

const hex = (channels) => `#${channels.map((c) => Math.round(c).toString(16).padStart(2, '0')).join('')}`;

function fromHsv(hue, saturation, value) {
  const f = (n) => {
    const k = (n + hue / 60) % 6;
    return 255 * value * (1 - saturation * Math.max(0, Math.min(k, 4 - k, 1)));
  };
  return hex([f(5), f(3), f(1)]);
}

// 48 colours far enough apart to tell apart after encoding: 12 hues in four shades.
export const PALETTE = [[1, 1], [0.55, 0.95], [1, 0.6], [0.6, 0.45]].flatMap(([s, v], shade) =>
  Array.from({ length: 12 }, (_, i) => fromHsv(i * 30 + shade * 15, s, v)));

// The screen share of a publisher of this colour: every channel half the scale away.
export const screenVariant = (colour) =>
  hex([1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16) ^ 0x80));

function pictureArguments(key) {
  if (key === SHARED_PATTERN) return ['videotestsrc', 'is-live=true', 'pattern=smpte'];
  return ['videotestsrc', 'is-live=true', 'pattern=solid-color', `foreground-color=0xff${key.slice(1)}`];
}

class PatternSource {
  constructor(key, { log, onPacket }) {
    this.key = key;
    this.log = log;
    this.onPacket = onPacket;
    this.socket = null;
    this.process = null;
  }

  async start() {
    if (this.socket) return;
    this.socket = dgram.createSocket('udp4');
    await new Promise((resolve) => this.socket.bind(0, '127.0.0.1', resolve));
    this.socket.on('message', (message) => this.onPacket(this.key, message));
    const { port } = this.socket.address();
    // The running time in a corner keeps frames changing, as a camera's do.
    this.process = spawn('gst-launch-1.0', ['-q', ...pictureArguments(this.key), '!',
      'video/x-raw,width=640,height=360,framerate=30/1', '!', 'timeoverlay', 'valignment=top', 'halignment=left', '!',
      'vp8enc', 'deadline=1', 'cpu-used=8', 'keyframe-max-dist=30', 'target-bitrate=600000', '!',
      'rtpvp8pay', 'pt=96', 'mtu=1200', '!', 'udpsink', 'host=127.0.0.1', `port=${port}`,
    ], { stdio: ['ignore', 'ignore', 'inherit'] });
    this.process.on('exit', (code) => {
      if (code) this.log(`pattern encoder ${this.key} ended with ${code}`);
    });
  }

  stop() {
    this.process?.kill('SIGTERM');
    this.socket?.close();
    this.process = null;
    this.socket = null;
  }
}

// One source per picture, started when a publisher first needs it.
export class PatternSources {
  constructor({ log, onPacket }) {
    this.log = log;
    this.onPacket = onPacket;
    this.sources = new Map();
  }

  async start(key) {
    let source = this.sources.get(key);
    if (!source) {
      source = new PatternSource(key, { log: this.log, onPacket: this.onPacket });
      this.sources.set(key, source);
    }
    await source.start();
  }

  stop() {
    for (const source of this.sources.values()) source.stop();
    this.sources.clear();
  }
}
