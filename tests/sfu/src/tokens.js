// Access tokens: HS256 JWTs whose claims name the participant and its grants.
import { SignJWT, jwtVerify } from 'jose';

export class TokenVerifier {
  constructor(apiKey, apiSecret) {
    this.apiKey = apiKey;
    this.secret = new TextEncoder().encode(apiSecret);
  }

  // Returns the grant, or throws with a message fit for the client.
  async verify(token) {
    const { payload } = await jwtVerify(token, this.secret, {
      algorithms: ['HS256'],
      issuer: this.apiKey,
      requiredClaims: ['sub', 'exp'],
    });
    const video = payload.video ?? {};
    if (!video.roomJoin || typeof video.room !== 'string' || video.room === '') {
      throw new Error('token grants no room');
    }
    return {
      identity: String(payload.sub),
      name: typeof payload.name === 'string' ? payload.name : '',
      metadata: typeof payload.metadata === 'string' ? payload.metadata : '',
      room: video.room,
      canPublish: video.canPublish !== false,
      canSubscribe: video.canSubscribe !== false,
      canPublishData: video.canPublishData !== false,
      canUpdateOwnMetadata: video.canUpdateOwnMetadata === true,
    };
  }

  async issue({ room, identity, name = '', metadata = '', ttlSeconds = 3600, grants = {} }) {
    return new SignJWT({ name, metadata, video: { room, roomJoin: true, ...grants } })
      .setProtectedHeader({ alg: 'HS256' })
      .setIssuer(this.apiKey)
      .setSubject(identity)
      .setIssuedAt()
      .setExpirationTime(Math.floor(Date.now() / 1000) + ttlSeconds)
      .sign(this.secret);
  }
}
