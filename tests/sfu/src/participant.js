// One participant: its signalling socket (which may drop and come back), its
// two peer connections, and what it publishes and receives.
import { encodeResponse } from './signal.js';

let nextId = 0;
export const newSid = (prefix) => `${prefix}_${(++nextId).toString(36)}${Date.now().toString(36)}`;

export class Participant {
  constructor(grant, { synthetic = false } = {}) {
    this.sid = newSid('PA');
    this.identity = grant.identity;
    this.name = grant.name;
    this.metadata = grant.metadata;
    this.grant = grant;
    this.synthetic = synthetic;
    this.joinedAt = Date.now();
    this.socket = null;
    this.publisher = null;
    this.subscriber = null;
    this.tracks = new Map(); // sid -> published track
    this.pendingTracks = []; // AddTrack requests waiting for their media
    this.subscriptions = new Map(); // track sid -> { transceiver, track }
    this.disabled = new Set();
    this.subscriberChannels = {};
    this.negotiating = false;
    this.renegotiate = false;
    this.audioLevel = 0;
    this.speaking = false;
    this.quality = 2; // EXCELLENT
    this.version = 0;
  }

  send(caseName, value) {
    if (this.socket && this.socket.readyState === 1) this.socket.send(encodeResponse(caseName, value));
  }

  info() {
    return {
      sid: this.sid,
      identity: this.identity,
      name: this.name,
      metadata: this.metadata,
      state: 2, // ACTIVE
      joinedAt: BigInt(Math.floor(this.joinedAt / 1000)),
      version: ++this.version,
      isPublisher: this.tracks.size > 0,
      permission: {
        canSubscribe: this.grant.canSubscribe,
        canPublish: this.grant.canPublish,
        canPublishData: this.grant.canPublishData,
      },
      tracks: [...this.tracks.values()].map((track) => track.info),
    };
  }
}
