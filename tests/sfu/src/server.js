// The test media server: signalling WebSocket on /rtc, control API on /control.
import http from 'node:http';
import { WebSocketServer } from 'ws';
import { TokenVerifier } from './tokens.js';
import { Room } from './room.js';
import { createControlHandler } from './control.js';
import { decodeRequest, encodeResponse, MAX_FRAME_BYTES } from './signal.js';
import { PatternSources } from './pattern.js';

// Clients send the token as a query parameter or, as newer SDKs do, a bearer header.
function tokenOf(request, url) {
  const header = request.headers.authorization ?? '';
  if (header.startsWith('Bearer ')) return header.slice('Bearer '.length);
  return url.searchParams.get('access_token') ?? '';
}

export class TestSfu {
  // pingInterval and pingTimeout (seconds) are what every join tells the client.
  constructor({ apiKey, apiSecret, controlKey, resumeGraceMs = 15000, pingInterval = 5, pingTimeout = 15, log = () => {} }) {
    this.tokens = new TokenVerifier(apiKey, apiSecret);
    this.controlKey = controlKey;
    this.resumeGraceMs = resumeGraceMs;
    this.ping = { pingInterval, pingTimeout };
    this.log = log;
    this.rooms = new Map();
    this.faults = { silentJoin: false, unacceptableSdp: null, refuseResume: false };
    this.patterns = new PatternSources({
      log,
      onPacket: (key, packet) => {
        for (const room of this.rooms.values()) room.forwardPattern(key, packet);
      },
    });
    this.http = http.createServer(createControlHandler(this));
    this.wss = new WebSocketServer({ noServer: true, maxPayload: MAX_FRAME_BYTES });
    this.http.on('upgrade', (request, socket, head) => this.onUpgrade(request, socket, head));
  }

  listen(port = 0, host = '127.0.0.1') {
    return new Promise((resolve) => this.http.listen(port, host, () => resolve(this.http.address().port)));
  }

  async close() {
    for (const room of this.rooms.values()) room.close(3 /* SERVER_SHUTDOWN */);
    this.patterns.stop();
    this.wss.close();
    await new Promise((resolve) => this.http.close(resolve));
  }

  room(name) {
    let room = this.rooms.get(name);
    if (!room) {
      room = new Room(name, { log: this.log, faults: () => this.faults, ping: this.ping });
      this.rooms.set(name, room);
    }
    return room;
  }

  requireRoom(name) {
    const room = this.rooms.get(name);
    if (!room) throw Object.assign(new Error(`no room ${name}`), { status: 404 });
    return room;
  }

  requireParticipant(room, identity) {
    const participant = room.participants.get(identity);
    if (!participant) throw Object.assign(new Error(`no participant ${identity}`), { status: 404 });
    return participant;
  }

  async onUpgrade(request, socket, head) {
    const refuse = (status, text) => {
      socket.end(`HTTP/1.1 ${status} ${text}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n`);
    };
    const url = new URL(request.url, 'http://127.0.0.1');
    if (url.pathname !== '/rtc') return refuse(404, 'Not Found');
    let grant;
    try {
      grant = await this.tokens.verify(tokenOf(request, url));
    } catch (error) {
      this.log(`token refused: ${error.message}`);
      return refuse(401, 'Unauthorized');
    }
    const room = this.room(grant.room);
    const resumeSid = url.searchParams.get('reconnect') === '1' ? url.searchParams.get('sid') : null;
    const existing = room.participants.get(grant.identity);
    if (resumeSid && (!existing || existing.sid !== resumeSid)) return refuse(404, 'Not Found');
    this.wss.handleUpgrade(request, socket, head, (ws) => {
      if (this.faults.silentJoin) return; // a server that never answers
      if (resumeSid && this.faults.refuseResume) return this.refuseResume(room, existing, ws);
      const autoSubscribe = url.searchParams.get('auto_subscribe') !== '0';
      const participant = resumeSid ? this.resume(existing, ws) : room.join(grant, ws, autoSubscribe);
      participant.token = tokenOf(request, url);
      this.attach(room, participant, ws);
    });
  }

  // The session is dropped and the client told to join anew, as a server that lost it does.
  refuseResume(room, participant, ws) {
    room.detach(participant);
    ws.send(encodeResponse('leave', { canReconnect: true, reason: 0, action: 2 /* RECONNECT */ }));
    ws.close(1000, 'resume refused');
  }

  resume(participant, ws) {
    clearTimeout(participant.graceTimer);
    participant.socket?.terminate();
    participant.socket = ws;
    participant.send('reconnect', { iceServers: [] });
    return participant;
  }

  attach(room, participant, ws) {
    ws.on('message', (data, isBinary) => {
      const request = isBinary ? decodeRequest(Buffer.isBuffer(data) ? data : Buffer.concat(data)) : null;
      if (!request) {
        this.log(`bad frame from ${participant.identity}`);
        return ws.close(1003, 'bad frame');
      }
      this.onRequest(room, participant, request.message);
    });
    ws.on('close', () => {
      if (participant.socket !== ws) return;
      participant.socket = null;
      // Kept for a while so the client can resume.
      participant.graceTimer = setTimeout(() => room.detach(participant), this.resumeGraceMs);
    });
  }

  onRequest(room, participant, message) {
    const value = message.value;
    switch (message.case) {
      case 'offer': return room.onPublisherOffer(participant, value);
      case 'answer': return room.onSubscriberAnswer(participant, value);
      case 'trickle': return room.onTrickle(participant, value);
      case 'addTrack': return room.onAddTrack(participant, value);
      case 'mute': return room.setMuted(participant, value.sid, value.muted);
      case 'subscription': {
        for (const sid of value.trackSids) room.subscribe(participant, room.findTrack(sid), value.subscribe);
        return undefined;
      }
      case 'trackSetting': {
        for (const sid of value.trackSids) {
          if (value.disabled) participant.disabled.add(sid);
          else participant.disabled.delete(sid);
        }
        return undefined;
      }
      case 'updateMetadata':
        if (participant.grant.canUpdateOwnMetadata) room.setParticipantMetadata(participant, value.metadata);
        return undefined;
      case 'leave':
        room.detach(participant);
        participant.socket?.close(1000, 'left');
        return undefined;
      case 'ping': return participant.send('pong', value);
      case 'pingReq': return participant.send('pongResp', { lastPingTimestamp: value.timestamp, timestamp: BigInt(Date.now()) });
      default: return undefined;
    }
  }
}
