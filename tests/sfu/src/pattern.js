// One test-pattern video stream shared by every synthetic publisher: a
// GStreamer process encodes it once (VP8, 640x360, 30 fps) and sends RTP to a
// loopback UDP port, so a grid of many tiles costs one encoder.
import dgram from 'node:dgram';
import { spawn } from 'node:child_process';

export class PatternSource {
  constructor({ log }) {
    this.log = log;
    this.listeners = new Set();
    this.socket = null;
    this.process = null;
  }

  async start() {
    if (this.socket) return;
    this.socket = dgram.createSocket('udp4');
    await new Promise((resolve) => this.socket.bind(0, '127.0.0.1', resolve));
    this.socket.on('message', (message) => {
      for (const listener of this.listeners) listener(message);
    });
    const { port } = this.socket.address();
    this.process = spawn('gst-launch-1.0', ['-q',
      'videotestsrc', 'is-live=true', 'pattern=smpte', '!',
      'video/x-raw,width=640,height=360,framerate=30/1', '!', 'timeoverlay', '!',
      'vp8enc', 'deadline=1', 'cpu-used=8', 'keyframe-max-dist=30', 'target-bitrate=600000', '!',
      'rtpvp8pay', 'pt=96', 'mtu=1200', '!', 'udpsink', 'host=127.0.0.1', `port=${port}`,
    ], { stdio: ['ignore', 'ignore', 'inherit'] });
    this.process.on('exit', (code) => {
      if (code) this.log(`pattern encoder ended with ${code}`);
    });
  }

  subscribe(listener) {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  stop() {
    this.process?.kill('SIGTERM');
    this.socket?.close();
    this.process = null;
    this.socket = null;
  }
}
